// Commits checked batches to the store, many at once: a few writer threads, each with its
// own connection, take every batch waiting and write them in one transaction. Commits cost
// the disk's flush, so sharing one among the batches that arrived meanwhile is what lets a
// single database keep up with many senders.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EventStore.h"

namespace collector {

class BatchWriter {
 public:
  using Opener = std::function<std::unique_ptr<EventStore>()>;
  // Opens one store per writer thread (SQLite takes one writer at a time: give it one).
  BatchWriter(Opener open, int writers);
  ~BatchWriter();
  BatchWriter(const BatchWriter&) = delete;
  BatchWriter& operator=(const BatchWriter&) = delete;

  struct Outcome {
    bool committed = false;
    std::string error;  // why not, for the collector's log
  };
  // Blocks until the batch is committed or its transaction failed.
  Outcome Write(const Batch& batch);

 private:
  struct Job {
    const Batch* batch;
    Outcome outcome;
    bool done = false;
  };
  void Run();
  EventStore* Store(std::unique_ptr<EventStore>& store, std::string& error);
  void Commit(EventStore* store, std::vector<Job*>& jobs);

  Opener open_;
  std::mutex mu_;
  std::condition_variable work_, done_;
  std::deque<Job*> waiting_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace collector
