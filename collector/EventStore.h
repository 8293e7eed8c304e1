// Where the collector keeps events: an embedded SQLite file, or a PostgreSQL server.
//
// Both hold one table of the same columns, keyed by the event's day and id, so a batch that
// arrives twice (a phone that crashed before it saw the answer) stores nothing the second
// time. A write is one transaction: the collector answers a batch only once it is committed.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Batch.h"

namespace collector {

// A database that cannot be opened, or did not take a write (nothing of it is stored).
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EventStore {
 public:
  virtual ~EventStore() = default;
  // Stores the events of all these batches in one transaction; events whose id is stored
  // already are skipped. Returns how many were new. Throws StoreError.
  virtual std::size_t Write(const std::vector<const Batch*>& batches) = 0;
  // Every stored event with the game it came from, ordered by time, then id.
  virtual void ForEach(const std::function<void(const std::string& game, const StoredEvent&)>& visit) = 0;
  virtual std::int64_t Count() = 0;
};

// "postgresql://..." or "postgres://..." names a server (a libpq connection URI); anything
// else is the path of a SQLite file, made when missing.
bool IsPostgres(const std::string& db);
// Opens the database and makes the schema when missing. Throws StoreError.
std::unique_ptr<EventStore> OpenStore(const std::string& db);
std::unique_ptr<EventStore> OpenSqlite(const std::string& path);
std::unique_ptr<EventStore> OpenPostgres(const std::string& uri);

}  // namespace collector
