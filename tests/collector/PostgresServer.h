// A PostgreSQL server of the tests' own: a cluster made in a temporary folder, on a free port
// of 127.0.0.1, run as an unprivileged user (as root: the postgres system user the Debian
// package makes), stopped and removed at the end. One for the whole test program.
#pragma once

#include <libpq-fe.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <pwd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "support/TempFolder.h"

namespace test {

class PostgresServer {
 public:
  // The server shared by the program's tests, started on first use; null when this machine
  // has no PostgreSQL (why is in skipReason()).
  static PostgresServer* Shared() {
    static std::unique_ptr<PostgresServer> server = Start(false);
    return server && server->ready_ ? server.get() : nullptr;
  }
  // Why there is none: PostgreSQL is not installed here (a test skips), or it would not start
  // (a test fails).
  static const std::string& whyNot() { return Reason(); }
  static bool notInstalled() { return Missing(); }

  // A new, empty database of its own for each test.
  std::string NewDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    PGconn* c = PQconnectdb(Uri("postgres").c_str());
    PQclear(PQexec(c, ("CREATE DATABASE " + name).c_str()));
    PQfinish(c);
    return Uri(name);
  }
  std::string Uri(const std::string& database) const {
    return "postgresql://quorvel@127.0.0.1:" + std::to_string(port_) + "/" + database;
  }

  ~PostgresServer() {
    if (server_) {
      server_->Kill(SIGINT);  // a fast shutdown
      server_->Wait(std::chrono::seconds(20));
    }
  }

 private:
  static std::string& Reason() {
    static std::string reason;
    return reason;
  }
  static bool& Missing() {
    static bool missing = false;
    return missing;
  }

  static std::filesystem::path FindBinaries() {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      if (std::filesystem::exists(e.path() / "bin" / "postgres", ec)) found.push_back(e.path() / "bin");
    // The newest: the versions sort as numbers.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return std::stoi(a.parent_path().filename().string()) < std::stoi(b.parent_path().filename().string());
    });
    return found.empty() ? std::filesystem::path() : found.back();
  }

  static int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

  // The command run as the server's user: as root through setpriv, else as we are.
  static std::vector<std::string> AsUser(std::vector<std::string> command) {
    if (::geteuid() != 0) return command;
    std::vector<std::string> wrapped = {"/usr/bin/setpriv", "--reuid=postgres", "--regid=postgres", "--init-groups"};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
  }


 public:
  // A server of one's own (the load benchmark's); durable: every commit flushed to the disk,
  // as a studio's server would run. Null when there is none (whyNot() says why).
  static std::unique_ptr<PostgresServer> Start(bool durable) {
    const std::filesystem::path bin = FindBinaries();
    if (bin.empty()) {
      Reason() = "no PostgreSQL server under /usr/lib/postgresql/*/bin (scripts/bootstrap installs the postgresql package)";
      Missing() = true;
      return nullptr;
    }
    if (::geteuid() == 0 && !::getpwnam("postgres")) {
      Reason() = "running as root and there is no postgres user to run the server as";
      return nullptr;
    }
    auto s = std::unique_ptr<PostgresServer>(new PostgresServer);
    if (::geteuid() == 0) {
      const passwd* pg = ::getpwnam("postgres");
      if (::chown(s->folder_.path().c_str(), pg->pw_uid, pg->pw_gid) != 0) return Failed("cannot hand the folder over");
    }
    const std::string data = (s->folder_ / "data").string();
    ChildProcess initdb(AsUser({(bin / "initdb").string(), "-D", data, "-A", "trust", "-U", "quorvel", "-E", "UTF8",
                                "--no-sync"}),
                        (s->folder_ / "initdb.log").string());
    const std::optional<int> made = initdb.Wait(std::chrono::seconds(60));
    if (!made || *made != 0) return Failed("initdb failed (see " + (s->folder_ / "initdb.log").string() + ")");
    s->port_ = FreePort();
    // No durability needed of a server that lives for one test program: fsync off there.
    s->server_ = std::make_unique<ChildProcess>(
        AsUser({(bin / "postgres").string(), "-D", data, "-p", std::to_string(s->port_), "-k", s->folder_.string(),
                "-c", "listen_addresses=127.0.0.1", "-c", durable ? "fsync=on" : "fsync=off", "-c",
                "max_connections=200"}),
        (s->folder_ / "server.log").string());
    const std::string uri = s->Uri("postgres");
    if (!WaitFor([&] { return PQping(uri.c_str()) == PQPING_OK || !s->server_->running(); }, std::chrono::seconds(30)) ||
        !s->server_->running())
      return Failed("the server did not start");
    s->ready_ = true;
    return s;
  }

  int pid() const { return server_ ? server_->pid() : -1; }

 private:
  static std::unique_ptr<PostgresServer> Failed(const std::string& why) {
    Reason() = "PostgreSQL: " + why;
    return nullptr;
  }

  PostgresServer() = default;

  TempFolder folder_{"postgres"};
  std::unique_ptr<ChildProcess> server_;
  int port_ = 0;
  int databases_ = 0;
  bool ready_ = false;
};

}  // namespace test
