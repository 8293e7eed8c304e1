// The embedded store: one SQLite file in WAL mode, every commit on the disk before it returns.
#include <sqlite3.h>

#include <chrono>

#include "EventStore.h"

namespace collector {
namespace {

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS events (
  day      TEXT    NOT NULL,  -- UTC day of the event's time, YYYY-MM-DD
  id       TEXT    NOT NULL,
  game     TEXT    NOT NULL,
  time     INTEGER NOT NULL,  -- ms since 1970, as the game stamped it
  session  TEXT    NOT NULL,
  service  TEXT    NOT NULL,
  name     TEXT    NOT NULL,
  sum      REAL,
  params   TEXT    NOT NULL,  -- JSON object
  received INTEGER NOT NULL,  -- ms since 1970, when the collector stored it
  PRIMARY KEY (day, id)
);
CREATE INDEX IF NOT EXISTS events_by_name ON events (service, name, day);
)";

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class SqliteStore final : public EventStore {
 public:
  explicit SqliteStore(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      const std::string error = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("cannot open " + path + ": " + error);
    }
    sqlite3_busy_timeout(db_, 10000);
    try {
      // WAL lets the funnel read while the collector writes; FULL syncs every commit, so an
      // acknowledged batch outlives a power cut as well as a crash.
      Exec("PRAGMA journal_mode=WAL");
      Exec("PRAGMA synchronous=FULL");
      Exec(kSchema);
      insert_ = Prepare(
          "INSERT OR IGNORE INTO events (day, id, game, time, session, service, name, sum, params, received) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    } catch (const StoreError& e) {
      sqlite3_close(db_);
      throw StoreError(path + ": " + e.what());
    }
  }

  ~SqliteStore() override {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
  }

  std::size_t Write(const std::vector<const Batch*>& batches) override {
    Exec("BEGIN IMMEDIATE");
    try {
      std::size_t added = 0;
      const std::int64_t now = NowMs();
      for (const Batch* b : batches)
        for (const StoredEvent& e : b->events) added += Insert(b->game, e, now);
      Exec("COMMIT");
      return added;
    } catch (const StoreError&) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  void ForEach(const std::function<void(const std::string&, const StoredEvent&)>& visit) override {
    sqlite3_stmt* s = Prepare("SELECT game, id, time, session, service, name, sum, params FROM events ORDER BY time, id");
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      StoredEvent e;
      e.id = Text(s, 1);
      e.timeMs = sqlite3_column_int64(s, 2);
      e.session = Text(s, 3);
      e.service = Text(s, 4);
      e.name = Text(s, 5);
      if (sqlite3_column_type(s, 6) != SQLITE_NULL) e.sum = sqlite3_column_double(s, 6);
      e.params = Text(s, 7);
      visit(Text(s, 0), e);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw StoreError(std::string("reading the events: ") + sqlite3_errmsg(db_));
  }

  std::int64_t Count() override {
    sqlite3_stmt* s = Prepare("SELECT count(*) FROM events");
    const std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
  }

 private:
  static std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
  }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    const std::string text = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw StoreError(text);
  }

  sqlite3_stmt* Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw StoreError(sqlite3_errmsg(db_));
    return s;
  }

  void BindText(int index, const std::string& text) {
    sqlite3_bind_text(insert_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }

  // 1 when the event is new, 0 when its id is stored already.
  std::size_t Insert(const std::string& game, const StoredEvent& e, std::int64_t now) {
    const std::string day = DayOf(e.timeMs);
    sqlite3_reset(insert_);
    BindText(1, day);
    BindText(2, e.id);
    BindText(3, game);
    sqlite3_bind_int64(insert_, 4, e.timeMs);
    BindText(5, e.session);
    BindText(6, e.service);
    BindText(7, e.name);
    if (e.sum) sqlite3_bind_double(insert_, 8, *e.sum);
    else sqlite3_bind_null(insert_, 8);
    BindText(9, e.params);
    sqlite3_bind_int64(insert_, 10, now);
    if (sqlite3_step(insert_) != SQLITE_DONE) throw StoreError(std::string("insert: ") + sqlite3_errmsg(db_));
    return static_cast<std::size_t>(sqlite3_changes(db_));
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
};

}  // namespace

std::unique_ptr<EventStore> OpenSqlite(const std::string& path) { return std::make_unique<SqliteStore>(path); }

bool IsPostgres(const std::string& db) { return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0; }

std::unique_ptr<EventStore> OpenStore(const std::string& db) { return IsPostgres(db) ? OpenPostgres(db) : OpenSqlite(db); }

}  // namespace collector
