// The writer threads: take what waits, commit it together, answer each batch.
#include "BatchWriter.h"

#include <algorithm>

namespace collector {
namespace {

// Events in one transaction at most: big enough to share a commit widely, small enough that
// one transaction stays short.
constexpr std::size_t kMaxEventsPerCommit = 4000;

}  // namespace

BatchWriter::BatchWriter(Opener open, int writers) : open_(std::move(open)) {
  for (int i = 0; i < std::max(writers, 1); ++i) threads_.emplace_back([this] { Run(); });
}

BatchWriter::~BatchWriter() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

BatchWriter::Outcome BatchWriter::Write(const Batch& batch) {
  Job job{&batch, {}, false};
  std::unique_lock<std::mutex> lock(mu_);
  if (stop_) return {false, "the collector is stopping"};
  waiting_.push_back(&job);
  work_.notify_one();
  done_.wait(lock, [&] { return job.done; });
  return job.outcome;
}

EventStore* BatchWriter::Store(std::unique_ptr<EventStore>& store, std::string& error) {
  // A connection lost (the server restarted) is opened again for the next transaction.
  if (!store) {
    try {
      store = open_();
    } catch (const StoreError& e) {
      error = e.what();
    }
  }
  return store.get();
}

void BatchWriter::Run() {
  std::unique_ptr<EventStore> store;
  std::vector<Job*> jobs;
  std::unique_lock<std::mutex> lock(mu_);
  for (;;) {
    // Every batch still waiting is answered before the writers stop.
    work_.wait(lock, [&] { return stop_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    std::size_t events = 0;
    while (!waiting_.empty() && (jobs.empty() || events + waiting_.front()->batch->events.size() <= kMaxEventsPerCommit)) {
      events += waiting_.front()->batch->events.size();
      jobs.push_back(waiting_.front());
      waiting_.pop_front();
    }
    lock.unlock();
    std::string error;
    if (EventStore* s = Store(store, error)) {
      Commit(s, jobs);
      // A failed transaction may mean a lost connection: the next one starts afresh.
      if (std::any_of(jobs.begin(), jobs.end(), [](const Job* j) { return !j->outcome.committed; })) store.reset();
    } else {
      for (Job* j : jobs) j->outcome = {false, error};
    }
    lock.lock();
    for (Job* j : jobs) j->done = true;
    jobs.clear();
    done_.notify_all();
  }
}

void BatchWriter::Commit(EventStore* store, std::vector<Job*>& jobs) {
  std::vector<const Batch*> batches;
  for (Job* j : jobs) batches.push_back(j->batch);
  try {
    store->Write(batches);
    for (Job* j : jobs) j->outcome = {true, {}};
    return;
  } catch (const StoreError& e) {
    if (jobs.size() == 1) {
      jobs[0]->outcome = {false, e.what()};
      return;
    }
  }
  // One batch should not fail the others that shared its transaction: each alone.
  for (Job* j : jobs) {
    try {
      store->Write({j->batch});
      j->outcome = {true, {}};
    } catch (const StoreError& e) {
      j->outcome = {false, e.what()};
    }
  }
}

}  // namespace collector
