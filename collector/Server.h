// The collector's HTTP side: takes posted batches on /events, checks each, answers 2xx only
// once it is committed. Plain HTTP on one address; TLS is a reverse proxy's work.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BatchWriter.h"

namespace httplib {
class ContentReader;
class Server;
struct Request;
struct Response;
}

namespace collector {

struct WriteKey {
  std::string game;
  std::string key;
};

struct ServerSettings {
  std::string address = "127.0.0.1";
  int port = 8740;  // 0: any free port
  int threads = 128;  // connections served at once; more wait to be taken
  std::vector<std::string> services = {"AppMetrica", "Facebook", "GameAnalytics", "AppsFlyer"};
  // Each game's key; empty: every batch is taken, from whoever sends it.
  std::vector<WriteKey> keys;
  // A request's body must arrive whole within this, however slowly it trickles in; a client
  // that goes quiet is dropped after the read timeout.
  std::chrono::milliseconds bodyTimeLimit{10000};
  std::chrono::milliseconds readTimeout{5000};
};

class Server {
 public:
  Server(ServerSettings settings, BatchWriter& writer);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the address; returns the port (false when it cannot be bound).
  bool Bind();
  int port() const { return port_; }
  // Serves until Stop (from any thread); batches being taken are answered first.
  void Serve();
  void Stop();

 private:
  struct Answer;
  // One POST /events: the body read within its limits, then taken.
  void Receive(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read);
  Answer Take(const std::string& authorization, const std::string& body);
  // The game whose key this is; false for none (constant time in the key's text).
  bool GameOf(const std::string& authorization, std::string& game) const;

  ServerSettings settings_;
  BatchWriter& writer_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  int listenSocket_ = -1;
};

}  // namespace collector
