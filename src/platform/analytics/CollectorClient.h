// The HTTP side of sending analytics: posts one batch of queued events to a collector.
#pragma once

#include <atomic>
#include <string>

namespace eng {

class CollectorClient {
 public:
  CollectorClient();
  ~CollectorClient();
  CollectorClient(const CollectorClient&) = delete;
  CollectorClient& operator=(const CollectorClient&) = delete;

  struct Result {
    bool acknowledged = false;  // the collector answered 2xx: it has the batch
    std::string error;          // why not, for the log
  };
  // Posts a JSON body to an http or https address, with the game's write key when it has one.
  // Blocks up to a few seconds; setting cancel aborts a transfer in progress.
  Result Post(const std::string& url, const std::string& body, const std::atomic<bool>& cancel,
              const std::string& writeKey = {});

 private:
  void* curl_ = nullptr;
};

}  // namespace eng
