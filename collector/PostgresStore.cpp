// The store at scale: PostgreSQL through libpq, events partitioned by day, multi-row inserts.
#include <libpq-fe.h>

#include <chrono>
#include <cstdio>
#include <set>

#include "EventStore.h"

namespace collector {
namespace {

// Partitions are made as days arrive; the parent holds no rows of its own. The key includes
// the day, as PostgreSQL asks of a partitioned table's key: an event's day comes from its own
// time, so the same event always lands on the same day and stays unique.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  day      date             NOT NULL,
  id       text             NOT NULL,
  game     text             NOT NULL,
  time     bigint           NOT NULL,
  session  text             NOT NULL,
  service  text             NOT NULL,
  name     text             NOT NULL,
  sum      double precision,
  params   json             NOT NULL,
  received bigint           NOT NULL,
  PRIMARY KEY (day, id)
) PARTITION BY RANGE (day);
CREATE INDEX IF NOT EXISTS events_by_name ON events (service, name, day);
)";

// Collectors starting together, or meeting a new day together, make the schema and the
// partitions one at a time (a transaction-scoped advisory lock of this number).
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7284190331)";

// Rows a statement: ten parameters each, well under libpq's 65535.
constexpr std::size_t kRowsPerInsert = 1000;
constexpr int kColumns = 10;

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  PGresult* get() const { return r_; }
  bool Ok() const {
    const ExecStatusType s = PQresultStatus(r_);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  }

 private:
  PGresult* r_;
};

std::string InsertStatement(std::size_t rows) {
  std::string sql = "INSERT INTO events (day, id, game, time, session, service, name, sum, params, received) VALUES ";
  for (std::size_t r = 0; r < rows; ++r) {
    const std::size_t p = r * kColumns;
    char row[160];
    std::snprintf(row, sizeof row,
                  "%s($%zu::date,$%zu,$%zu,$%zu::bigint,$%zu,$%zu,$%zu,$%zu::float8,$%zu::json,$%zu::bigint)",
                  r ? "," : "", p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10);
    sql += row;
  }
  return sql + " ON CONFLICT DO NOTHING";
}

// One event's parameters as text, for a statement of many rows.
struct Row {
  std::string day, time, sum, received;
  const std::string* game;
  const StoredEvent* e;
};

std::string SumText(double sum) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", sum);
  return buf;
}

class PostgresStore final : public EventStore {
 public:
  explicit PostgresStore(const std::string& uri) : conn_(Connect(uri)) {
    if (PQstatus(conn_) != CONNECTION_OK) {
      // libpq's message names the host and port, never the password.
      const std::string error = conn_ ? PQerrorMessage(conn_) : "out of memory";
      PQfinish(conn_);
      throw StoreError("cannot connect to PostgreSQL: " + Trim(error));
    }
    try {
      Exec("SET client_min_messages = warning");
      Exec("BEGIN");
      Exec(kSchemaLock);
      Exec(kSchema);
      Exec("COMMIT");
    } catch (const StoreError&) {
      PQfinish(conn_);
      throw;
    }
  }

  ~PostgresStore() override { PQfinish(conn_); }

  std::size_t Write(const std::vector<const Batch*>& batches) override {
    std::vector<Row> rows;
    std::set<std::string> days;
    const std::string now = std::to_string(NowMs());
    for (const Batch* b : batches)
      for (const StoredEvent& e : b->events) {
        rows.push_back({DayOf(e.timeMs), std::to_string(e.timeMs), e.sum ? SumText(*e.sum) : "", now, &b->game, &e});
        days.insert(rows.back().day);
      }
    for (const std::string& day : days) MakePartition(day);
    Exec("BEGIN");
    try {
      std::size_t added = 0;
      for (std::size_t at = 0; at < rows.size(); at += kRowsPerInsert) added += Insert(rows, at);
      Exec("COMMIT");
      return added;
    } catch (const StoreError&) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }

  void ForEach(const std::function<void(const std::string&, const StoredEvent&)>& visit) override {
    // A cursor, so a large table is read a slice at a time.
    Exec("BEGIN");
    try {
      Exec("DECLARE every_event NO SCROLL CURSOR FOR SELECT game, id, time, session, service, name, sum, "
           "params FROM events ORDER BY time, id");
      for (;;) {
        Result r(PQexec(conn_, "FETCH 10000 FROM every_event"));
        if (!r.Ok()) throw StoreError("reading the events: " + Trim(PQerrorMessage(conn_)));
        const int n = PQntuples(r.get());
        if (n == 0) break;
        for (int i = 0; i < n; ++i) visit(PQgetvalue(r.get(), i, 0), EventOf(r.get(), i));
      }
      Exec("COMMIT");
    } catch (const StoreError&) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
  }

  std::int64_t Count() override {
    Result r(PQexec(conn_, "SELECT count(*) FROM events"));
    return r.Ok() ? std::stoll(PQgetvalue(r.get(), 0, 0)) : -1;
  }

 private:
  // A server that does not answer is given up on after a while; the URI's own
  // connect_timeout, when it names one, counts instead.
  static PGconn* Connect(const std::string& uri) {
    const char* keys[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {"10", uri.c_str(), nullptr};
    return PQconnectdbParams(keys, values, 1);
  }

  static std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }

  static StoredEvent EventOf(PGresult* r, int i) {
    StoredEvent e;
    e.id = PQgetvalue(r, i, 1);
    e.timeMs = std::stoll(PQgetvalue(r, i, 2));
    e.session = PQgetvalue(r, i, 3);
    e.service = PQgetvalue(r, i, 4);
    e.name = PQgetvalue(r, i, 5);
    if (!PQgetisnull(r, i, 6)) e.sum = std::stod(PQgetvalue(r, i, 6));
    e.params = PQgetvalue(r, i, 7);
    return e;
  }

  void Exec(const char* sql) {
    Result r(PQexec(conn_, sql));
    if (!r.Ok()) throw StoreError(Trim(PQerrorMessage(conn_)));
  }

  // The day's partition, made once. The day is our own YYYY-MM-DD text (DayOf), never a
  // value from a batch: DDL takes no parameters, so it is written into the statement.
  void MakePartition(const std::string& day) {
    if (partitions_.count(day)) return;
    std::string digits;
    for (char c : day)
      if (c >= '0' && c <= '9') digits += c;
    const std::string sql = "CREATE TABLE IF NOT EXISTS events_" + digits + " PARTITION OF events FOR VALUES FROM ('" +
                            day + "') TO (date '" + day + "' + 1)";
    Exec("BEGIN");
    try {
      Exec(kSchemaLock);
      Exec(sql.c_str());
      Exec("COMMIT");
    } catch (const StoreError&) {
      PQclear(PQexec(conn_, "ROLLBACK"));
      throw;
    }
    partitions_.insert(day);
  }

  std::size_t Insert(const std::vector<Row>& rows, std::size_t at) {
    const std::size_t n = std::min(kRowsPerInsert, rows.size() - at);
    std::vector<const char*> values;
    values.reserve(n * kColumns);
    for (std::size_t i = at; i < at + n; ++i) {
      const Row& row = rows[i];
      const StoredEvent& e = *row.e;
      for (const std::string* v : {&row.day, &e.id, row.game, &row.time, &e.session, &e.service, &e.name})
        values.push_back(v->c_str());
      values.push_back(e.sum ? row.sum.c_str() : nullptr);
      values.push_back(e.params.c_str());
      values.push_back(row.received.c_str());
    }
    if (statements_.size() <= n) statements_.resize(n + 1);
    if (statements_[n].empty()) statements_[n] = InsertStatement(n);
    Result r(PQexecParams(conn_, statements_[n].c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                          nullptr, nullptr, 0));
    if (!r.Ok()) throw StoreError("insert: " + Trim(PQerrorMessage(conn_)));
    return static_cast<std::size_t>(std::stoul(PQcmdTuples(r.get())));
  }

  PGconn* conn_;
  std::set<std::string> partitions_;
  std::vector<std::string> statements_;  // the insert of n rows, written once
};

}  // namespace

std::unique_ptr<EventStore> OpenPostgres(const std::string& uri) { return std::make_unique<PostgresStore>(uri); }

}  // namespace collector
