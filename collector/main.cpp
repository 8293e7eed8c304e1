// quorvel-collector: the studio's side of the game's analytics, storing every batch it is sent
// once, in SQLite or PostgreSQL.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "BatchWriter.h"
#include "EventStore.h"
#include "Server.h"

namespace {

// "game key" a line; '#' starts a comment. The keys stay in memory and are never printed.
bool ReadKeys(const std::string& path, std::vector<collector::WriteKey>& keys, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the keys file " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    collector::WriteKey k;
    std::string extra;
    if (!(words >> k.game)) continue;
    if (!(words >> k.key) || (words >> extra)) {
      error = path + ":" + std::to_string(number) + ": a line is a game's name and its key";
      return false;
    }
    keys.push_back(std::move(k));
  }
  if (keys.empty()) error = path + " names no key";
  return !keys.empty();
}

// What the log may say of the database: a file's path, or only that it is a server (the
// connection string may hold a password).
std::string Describe(const std::string& db) { return collector::IsPostgres(db) ? "PostgreSQL" : "SQLite " + db; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"quorvel-collector: takes the game's analytics batches (POST /events) and stores every event once"};
  collector::ServerSettings settings;
  std::string db = "events.sqlite";
  std::string keysFile;
  int writers = 4;
  double bodySeconds = 10.0;
  cli.add_option("--db", db,
                 "A SQLite file (made when missing; the default is events.sqlite) or a PostgreSQL connection "
                 "URI, postgresql://user@host:port/database");
  cli.add_option("--listen", settings.address, "The address to listen on (default 127.0.0.1: this machine only)");
  cli.add_option("--port", settings.port, "The port (default 8740; 0 picks a free one)")->check(CLI::Range(0, 65535));
  cli.add_option("--keys", keysFile,
                 "A file of write keys, a line each: a game's name and its key. Batches without one of them "
                 "are refused (without this file every batch is taken)");
  cli.add_option("--threads", settings.threads, "Connections served at once (default 128)")->check(CLI::Range(1, 4096));
  cli.add_option("--writers", writers, "Database connections writing at once, for PostgreSQL (default 4)")
      ->check(CLI::Range(1, 256));
  cli.add_option("--body-time-limit", bodySeconds, "Seconds a request's body may take to arrive (default 10)")
      ->check(CLI::Range(0.1, 3600.0));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  settings.bodyTimeLimit = std::chrono::milliseconds(static_cast<long>(bodySeconds * 1000));
  std::string error;
  if (!keysFile.empty() && !ReadKeys(keysFile, settings.keys, error)) {
    std::fprintf(stderr, "quorvel-collector: %s\n", error.c_str());
    return 2;
  }

  // The schema is made, and the database shown to be there, before the port opens.
  try {
    collector::OpenStore(db);
  } catch (const collector::StoreError& e) {
    std::fprintf(stderr, "quorvel-collector: %s\n", e.what());
    return 1;
  }
  if (!collector::IsPostgres(db)) writers = 1;

  // SIGINT and SIGTERM stop the server; the batches in hand are answered first.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  collector::BatchWriter writer([db] { return collector::OpenStore(db); }, writers);
  collector::Server server(settings, writer);
  if (!server.Bind()) {
    std::fprintf(stderr, "quorvel-collector: cannot listen on %s:%d\n", settings.address.c_str(), settings.port);
    return 1;
  }
  std::printf("quorvel-collector: listening on http://%s:%d/events, storing into %s%s\n", settings.address.c_str(),
              server.port(), Describe(db).c_str(), settings.keys.empty() ? " (no write keys: every batch is taken)" : "");
  std::fflush(stdout);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  server.Serve();
  // Serve also ends when the server fails; the waiting thread then gets its own signal.
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return 0;
}
