// What the collector tests share: a store of each kind, the collector and the game as they
// run for real, batches written by hand, and the check that every event is stored once.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "ChildProcess.h"
#include "RawHttp.h"
#include "EventReader.h"
#include "EventStore.h"
#include "PostgresServer.h"
#include "platform/analytics/EventPipeline.h"
#include "platform/analytics/EventQueue.h"
#include "support/TempFolder.h"

namespace test {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class CollectorTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "postgres") {
      PostgresServer* pg = PostgresServer::Shared();
      if (!pg && PostgresServer::notInstalled()) GTEST_SKIP() << PostgresServer::whyNot();
      ASSERT_TRUE(pg) << PostgresServer::whyNot();
      db_ = pg->NewDatabase();
    } else {
      db_ = (temp_ / "events.sqlite").string();
    }
    std::ofstream(temp_ / "keys") << "# the studio's games\nquorvel " << kKey << "\n";
  }

  static std::string Bin(const char* name) { return std::string(QUORVEL_BUILD_DIR) + "/" + name; }

  // The collector on a free port, with the test's key; its port in port_.
  std::unique_ptr<ChildProcess> StartCollector(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {Bin("quorvel-collector"), "--db", db_, "--port", "0", "--keys",
                                     (temp_ / "keys").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto c = std::make_unique<ChildProcess>(args, (temp_ / ("collector" + std::to_string(++collectors_) + ".log")).string());
    const std::optional<std::string> line = c->ReadLine(30s);
    const std::string address = "http://127.0.0.1:";
    const std::size_t at = line ? line->find(address) : std::string::npos;
    if (at == std::string::npos) {
      ADD_FAILURE() << "the collector did not start: " << line.value_or("(nothing)");
      return c;
    }
    port_ = std::stoi(line->substr(at + address.size()));
    return c;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

  // The game, headless, in its own data folder; standard error in <folder>.log.
  std::unique_ptr<ChildProcess> StartGame(const fs::path& data, const std::string& to, std::vector<std::string> extra,
                                          const std::string& key = kKey) {
    std::vector<std::string> args = {Bin("quorvel"), "--headless", "--accept-consent", "--data-dir", data.string()};
    if (!to.empty()) args.insert(args.end(), {"--analytics-url", to});
    if (!key.empty()) args.insert(args.end(), {"--analytics-key", key});
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ChildProcess>(args, data.string() + ".log");
  }

  // What a game's run left queued goes out through the game's own sender, to the collector.
  void SendWhatIsQueued(const fs::path& data) {
    eng::PipelineSettings s;
    s.folder = data / "analytics";
    s.runId = "0000000000000000";
    eng::EventPipeline sender(s);
    sender.SetCollector(url(), kKey);
    ASSERT_TRUE(sender.WaitIdle(60s));
    for (const fs::path& file : eng::QueueFilesIn(s.folder))
      EXPECT_TRUE(eng::ReadQueueFile(file).events.empty()) << file << " was not all taken";
  }

  std::int64_t Stored() { return collector::OpenStore(db_)->Count(); }
  std::vector<eng::QueuedEvent> StoredEvents() {
    std::vector<eng::QueuedEvent> out;
    collector::ReadEvents(db_, [&](const eng::QueuedEvent& e) { out.push_back(e); });
    return out;
  }

  // Every run's events are stored once each, with none missing: its numbers run 1, 2, 3...
  // up to its last without a gap. Returns the events stored.
  std::size_t ExpectEveryEventOnce() {
    std::map<std::string, std::set<long>> runs;
    std::set<std::string> ids;
    std::size_t n = 0;
    for (const eng::QueuedEvent& e : StoredEvents()) {
      EXPECT_TRUE(ids.insert(e.id).second) << e.id << " is stored twice";
      const std::size_t dash = e.id.rfind('-');
      runs[e.id.substr(0, dash)].insert(std::stol(e.id.substr(dash + 1)));
      ++n;
    }
    for (const auto& [run, seqs] : runs)
      EXPECT_EQ(static_cast<long>(seqs.size()), *seqs.rbegin()) << "run " << run << " has events missing";
    return n;
  }

  TempFolder temp_{"collector"};
  std::string db_;
  int port_ = 0;
  int collectors_ = 0;
};

}  // namespace test
