// The collector under load, on this machine's loopback: many senders posting full batches at
// once, for a bounded time. Reports the events a second it sustains, the time to acknowledge
// (50th, 99th percentile, worst) and the collector's memory at the start and the end, for each
// store. It measures; it checks only that every acknowledged event was stored.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "collector/ChildProcess.h"
#include "collector/PostgresServer.h"
#include "collector/RawHttp.h"
#include "EventStore.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  int senders = 200;
  int events = 200;       // a batch, as the game sends them when it has a backlog
  double seconds = 10.0;  // measured, after a second of warming up
  int maxBatches = 200000;  // a bound on the whole run, whatever the speed
  int writers = 8;
  double rate = 0;  // events a second offered by all senders together; 0: each as fast as it is answered
  std::string collector;
};

struct Figures {
  double eventsPerSecond = 0;
  double p50 = 0, p99 = 0, worst = 0;  // ms
  long rssStartKb = 0, rssMidKb = 0, rssEndKb = 0;
  long acknowledged = 0, refused = 0;
  std::int64_t stored = 0;
  double storedBytes = 0;  // the table and its indexes, a row
  double walBytes = 0;     // PostgreSQL's write-ahead log, an event
  double collectorCores = 0;  // the collector's CPU time over the time measured
};

// PostgreSQL's own figures: where its write-ahead log stands, and the size of every partition
// of the events table with its indexes.
std::string Query(const std::string& db, const std::string& sql) {
  PGconn* c = PQconnectdb(db.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  const std::string out = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "0";
  PQclear(r);
  PQfinish(c);
  return out;
}

double StorageBytes(const std::string& db) {
  if (!collector::IsPostgres(db)) return static_cast<double>(std::filesystem::file_size(db));
  return std::stod(Query(db, "SELECT coalesce(sum(pg_total_relation_size(inhrelid)), 0) FROM pg_inherits "
                             "WHERE inhparent = 'events'::regclass"));
}

// Seconds of CPU the process has used so far, user and system.
double CpuSeconds(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stod(field);
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long RssKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A sender's batch: its own run id, numbered on from the last.
std::string Body(const std::string& run, int first, int events) {
  std::vector<std::string> lines;
  for (int i = 0; i < events; ++i) lines.push_back(test::QueueLine(run, first + i));
  return test::BatchBody(lines);
}

struct Sender {
  std::vector<double> ackMs;
  long acknowledged = 0, refused = 0;
  std::map<int, long> statuses;  // of the refused: 0 for no answer
};

void Send(int port, int index, const Settings& s, Clock::time_point measureFrom, Clock::time_point until,
          std::atomic<int>& budget, Sender& out) {
  char run[17];
  std::snprintf(run, sizeof run, "%016x", 0x10000000 + index);
  int conn = test::Connect(port);
  // At a set rate each sender posts on a schedule of its own, started at a spread of offsets,
  // and the time to acknowledge counts from when the batch was due.
  const auto interval = s.rate > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                         s.events * s.senders / s.rate))
                                   : Clock::duration::zero();
  auto due = Clock::now() + interval * index / s.senders;
  const auto nextStart = [&] { return s.rate > 0 ? due : Clock::now(); };
  for (int next = 1; nextStart() < until && budget.fetch_sub(1) > 0; next += s.events, due += interval) {
    const std::string body = Body(run, next, s.events);
    if (s.rate > 0) std::this_thread::sleep_until(due);
    if (conn < 0) conn = test::Connect(port);
    const auto start = s.rate > 0 ? due : Clock::now();
    const test::Reply r = test::Exchange(conn, body, test::kKey);
    const auto end = Clock::now();
    if (r.status == 0 || r.closing) {  // the kept-alive connection ends: a new one next
      ::close(conn);
      conn = -1;
    }
    if (start < measureFrom) continue;
    if (r.status == 200) {
      out.acknowledged += s.events;
      out.ackMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    } else {
      ++out.refused;
      ++out.statuses[r.status];
    }
  }
  if (conn >= 0) ::close(conn);
}

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
  return v[at];
}

bool Measure(const std::string& db, const Settings& s, const std::filesystem::path& folder, Figures& f) {
  std::ofstream(folder / "keys") << "bench " << test::kKey << "\n";
  test::ChildProcess collector({s.collector, "--db", db, "--port", "0", "--keys", (folder / "keys").string(),
                                "--threads", std::to_string(s.senders + 16), "--writers", std::to_string(s.writers)},
                               (folder / "collector.log").string());
  const std::optional<std::string> line = collector.ReadLine(std::chrono::seconds(30));
  const std::size_t at = line ? line->find("127.0.0.1:") : std::string::npos;
  if (at == std::string::npos) {
    std::fprintf(stderr, "collector-load: the collector did not start (see %s)\n", (folder / "collector.log").c_str());
    return false;
  }
  const int port = std::stoi(line->substr(at + 10));
  f.rssStartKb = RssKb(collector.pid());
  const bool pg = collector::IsPostgres(db);
  const std::string walAtStart = pg ? Query(db, "SELECT pg_current_wal_lsn()::text") : "";

  std::vector<Sender> senders(static_cast<std::size_t>(s.senders));
  std::atomic<int> budget{s.maxBatches};
  double cpuAtStart = 0;
  const auto measureFrom = Clock::now() + std::chrono::seconds(1);
  const auto until = measureFrom + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
  std::vector<std::thread> threads;
  for (int i = 0; i < s.senders; ++i)
    threads.emplace_back(Send, port, i, std::cref(s), measureFrom, until, std::ref(budget),
                         std::ref(senders[static_cast<std::size_t>(i)]));
  std::this_thread::sleep_until(measureFrom);
  cpuAtStart = CpuSeconds(collector.pid());
  std::this_thread::sleep_until(measureFrom + (until - measureFrom) / 2);
  f.rssMidKb = RssKb(collector.pid());
  for (std::thread& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(std::min(Clock::now(), until) - measureFrom).count();
  f.rssEndKb = RssKb(collector.pid());
  f.collectorCores = (CpuSeconds(collector.pid()) - cpuAtStart) / elapsed;
  collector.Kill(SIGTERM);
  collector.Wait(std::chrono::seconds(30));

  std::vector<double> all;
  std::map<int, long> statuses;
  for (Sender& one : senders) {
    for (const auto& [status, n] : one.statuses) statuses[status] += n;
    f.acknowledged += one.acknowledged;
    f.refused += one.refused;
    all.insert(all.end(), one.ackMs.begin(), one.ackMs.end());
  }
  f.eventsPerSecond = static_cast<double>(f.acknowledged) / elapsed;
  f.p50 = Percentile(all, 0.50);
  f.p99 = Percentile(all, 0.99);
  f.worst = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  f.stored = collector::OpenStore(db)->Count();
  f.storedBytes = StorageBytes(db) / static_cast<double>(std::max<std::int64_t>(f.stored, 1));
  if (pg)
    f.walBytes = std::stod(Query(db, "SELECT pg_wal_lsn_diff(pg_current_wal_lsn(), '" + walAtStart + "')")) /
                 static_cast<double>(std::max<std::int64_t>(f.stored, 1));
  for (const auto& [status, n] : statuses) std::fprintf(stderr, "collector-load: %ld answered %d\n", n, status);
  return true;
}

void Print(const char* store, const Settings& s, const Figures& f) {
  const std::string offered = s.rate > 0 ? std::to_string(static_cast<long>(s.rate)) + " events/s offered" : "flat out";
  std::printf("%-8s %d senders x %d events, %s: %.0f events/s acknowledged, ack p50 %.1f ms, p99 %.1f ms, "
              "worst %.1f ms; %ld refused; the collector used %.1f cores, its memory %ld KiB at the start, %ld halfway, %ld at the end; "
              "%lld rows stored, %.0f bytes a row on disk%s\n",
              store, s.senders, s.events, offered.c_str(), f.eventsPerSecond, f.p50, f.p99, f.worst, f.refused,
              f.collectorCores,
              f.rssStartKb, f.rssMidKb, f.rssEndKb, static_cast<long long>(f.stored), f.storedBytes,
              f.walBytes > 0 ? (", " + std::to_string(static_cast<long>(f.walBytes)) + " of write-ahead log").c_str() : "");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"collector-load: quorvel-collector under many senders on the loopback, into SQLite and PostgreSQL"};
  Settings s;
  s.collector = (std::filesystem::path(argv[0]).parent_path() / "quorvel-collector").string();
  std::vector<std::string> stores = {"postgres", "sqlite"};
  cli.add_option("--senders", s.senders, "Senders posting at once (default 200)")->check(CLI::Range(1, 1000));
  cli.add_option("--events", s.events, "Events a batch (default 200)")->check(CLI::Range(1, 200));
  cli.add_option("--seconds", s.seconds, "Seconds measured, after one of warming up (default 10)")
      ->check(CLI::Range(1.0, 120.0));
  cli.add_option("--writers", s.writers, "The collector's PostgreSQL connections (default 8)")->check(CLI::Range(1, 64));
  cli.add_option("--rate", s.rate, "Events a second offered in all (default 0: as fast as answered)")
      ->check(CLI::Range(0.0, 1e7));
  cli.add_option("--stores", stores, "Which stores (default postgres sqlite)")
      ->check(CLI::IsMember({"postgres", "sqlite"}));
  CLI11_PARSE(cli, argc, argv);

  for (const std::string& store : stores) {
    test::TempFolder folder("collector-load");
    std::unique_ptr<test::PostgresServer> pg;
    std::string db = (folder / "events.sqlite").string();
    if (store == "postgres") {
      pg = test::PostgresServer::Start(true);
      if (!pg) {
        std::fprintf(stderr, "collector-load: %s\n", test::PostgresServer::whyNot().c_str());
        return 1;
      }
      db = pg->NewDatabase();
    }
    Figures f;
    if (!Measure(db, s, folder.path(), f)) return 1;
    Print(store.c_str(), s, f);
    // Every acknowledged event is in the database (the warm-up's batches are there too).
    if (f.stored < f.acknowledged) {
      std::fprintf(stderr, "collector-load: %lld events stored of %ld acknowledged\n",
                   static_cast<long long>(f.stored), f.acknowledged);
      return 1;
    }
  }
  return 0;
}
