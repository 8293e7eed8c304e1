// The event pipeline: queue files that survive crashes and damage, a cap, and a collector
// that gets every event once, in order, even after it was down for a while.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/analytics/EventPipeline.h"
#include "support/LocalCollector.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Drives the event pipeline from outside: tests push numbered events, wait for it to go idle, then
// compare what the queue file holds with what a local collector received. The fixture gives each
// test a fresh temporary folder and small, quick settings. Since the run is named "run", event 5
// has the id "run-5", so RunIds can state an expected range in order. The tests cover delivery, an
// unreachable or refusing collector, a killed writer, damaged lines, a full queue and a folder
// that is taken or unusable.
class Pipeline : public ::testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<test::TempFolder>("pipeline");
    folder_ = temp_->path() / "queue";  // not made yet: the pipeline makes it
  }
  void TearDown() override { temp_.reset(); }

  // With no url the pipeline has no collector, so the events stay in the queue file for the test
  // to read.
  eng::PipelineSettings Settings(std::string url = "") const {
    eng::PipelineSettings s;
    s.folder = folder_;
    s.runId = "run";
    s.collectorUrl = std::move(url);
    s.batchSize = 7;
    // Retries wait fractions of a second, so a recovery fits well within the ten-second limits of
    // the tests.
    s.retryDelay = 0.05;
    s.maxRetryDelay = 0.2;
    return s;
  }
  static eng::StampedEvent Event(std::uint64_t seq, const char* service = "AppMetrica") {
    // The number goes into the id and into level_number, so a test can check both the order and
    // the content. The 1 after the time is the session, sent as "run-s1".
    return {seq, 1000 + static_cast<std::int64_t>(seq), 1, {service, "level_start", {{"level_number", int(seq)}}, {}}};
  }
  eng::QueueContents Queue(const char* service = "AppMetrica") const {
    return eng::ReadQueueFile(eng::QueueFileOf(folder_, service));
  }
  static std::vector<std::string> Ids(const std::vector<eng::QueuedEvent>& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.id);
    return out;
  }
  static std::vector<std::string> Ids(const std::vector<nlohmann::json>& events, const char* service) {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e["service"] == service) out.push_back(e["id"]);
    return out;
  }
  static std::vector<std::string> RunIds(int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back("run-" + std::to_string(i));
    return out;
  }
  // Each call takes the messages anew and drops those it has looked through, so two checks on the
  // same batch of messages cannot rely on two calls.
  static bool Said(eng::EventPipeline& p, const std::string& part) {
    for (auto& [level, text] : p.TakeMessages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<test::TempFolder> temp_;
  fs::path folder_;
};

TEST_F(Pipeline, ACollectorReceivesEveryEventOnceInOrderAndTheQueuesEmpty) {
  LocalCollector collector;
  eng::EventPipeline pipeline(Settings(collector.url()));
  // Two services interleaved, in batches of seven.
  for (std::uint64_t i = 1; i <= 150; ++i) pipeline.Push(Event(i, i % 3 == 0 ? "Facebook" : "AppMetrica"));
  // 100 AppMetrica events make 14 batches with 2 over, and 50 Facebook events make 7 batches with
  // 1 over. The flushes send these incomplete batches.
  pipeline.Flush("AppMetrica");
  pipeline.Flush("Facebook");
  ASSERT_TRUE(collector.WaitForEvents(150, 10s));
  // The collector having the events is not enough: the pipeline must also handle the replies
  // before its count and the queue files are final.
  ASSERT_TRUE(pipeline.WaitIdle(10s));

  std::vector<std::string> metrica, facebook;
  for (int i = 1; i <= 150; ++i) (i % 3 == 0 ? facebook : metrica).push_back("run-" + std::to_string(i));
  EXPECT_EQ(Ids(collector.Events(), "AppMetrica"), metrica);
  EXPECT_EQ(Ids(collector.Events(), "Facebook"), facebook);
  // The total shows that nothing arrived twice or under a third service.
  EXPECT_EQ(collector.Events().size(), 150u);
  EXPECT_EQ(pipeline.eventsAcknowledged(), 150u);
  EXPECT_TRUE(Queue("AppMetrica").events.empty());
  EXPECT_TRUE(Queue("Facebook").events.empty());
  // The event as sent is the event as reported.
  const nlohmann::json first = collector.Events().front();
  EXPECT_EQ(first["name"], "level_start");
  EXPECT_EQ(first["params"]["level_number"], 1);
  EXPECT_EQ(first["session"], "run-s1");
}

TEST_F(Pipeline, WhileTheCollectorIsDownEventsStayQueuedAndArriveWhenItIsBack) {
  LocalCollector collector;
  // It is stopped only after starting, so that it has a url to give the pipeline.
  collector.Stop();
  eng::EventPipeline pipeline(Settings(collector.url()));
  for (std::uint64_t i = 1; i <= 20; ++i) pipeline.Push(Event(i));
  pipeline.Flush("AppMetrica");
  // Idle does not mean delivered: it is reached here with all 20 events still queued.
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  EXPECT_EQ(Ids(Queue().events), RunIds(1, 20));
  // Seven is the batch size: the message counts the batch that was tried, not the 20 events
  // waiting.
  EXPECT_TRUE(Said(pipeline, "the collector did not take 7 AppMetrica event(s)"));

  // A collector that answers but refuses keeps them queued too.
  collector.SetStatus(503);
  collector.Start();
  for (std::uint64_t i = 21; i <= 25; ++i) pipeline.Push(Event(i));
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  EXPECT_EQ(Ids(Queue().events), RunIds(1, 25));

  collector.SetStatus(200);
  // Nothing is pushed or flushed after the status changes, so the delivery has to come from the
  // pipeline's own retry.
  ASSERT_TRUE(collector.WaitForEvents(25, 10s));
  EXPECT_EQ(Ids(collector.Events(), "AppMetrica"), RunIds(1, 25));
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  EXPECT_TRUE(Queue().events.empty());
  EXPECT_TRUE(Said(pipeline, "the collector takes events again"));
}

TEST_F(Pipeline, OnlyWebAddressesAreCollectors) {
  // A real, readable file, so the url fails for its kind and not because nothing is there. It lies
  // beside the queue folder, which does not exist yet.
  std::ofstream(folder_.string() + "-secret") << "not for sending";
  eng::EventPipeline pipeline(Settings("file://" + folder_.string() + "-secret"));
  pipeline.Push(Event(1));
  pipeline.Flush("AppMetrica");
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  EXPECT_EQ(pipeline.eventsAcknowledged(), 0u);
  // An address that is not accepted costs no events: the one pushed stays queued.
  EXPECT_EQ(Ids(Queue().events), RunIds(1, 1));
  EXPECT_TRUE(Said(pipeline, "did not take"));
  fs::remove(folder_.string() + "-secret");
}

TEST_F(Pipeline, AProcessKilledWhileWritingLeavesEveryEarlierEventReadable) {
  // A separate process is needed because SIGKILL gives it no chance to flush, close files or run
  // destructors.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Reports as fast as it can until it is killed.
    eng::EventPipeline pipeline(Settings());
    for (std::uint64_t i = 1;; ++i) {
      pipeline.Push(Event(i));
      // Pausing every 64 events lets the writing keep up with the loop.
      if (i % 64 == 0) pipeline.WaitIdle(1s);
    }
  }
  // Kill it once it has written a good many lines.
  const fs::path file = eng::QueueFileOf(folder_, "AppMetrica");
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  auto written = [&] {
    // The error code form does not throw while the child has yet to create the file.
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size >= 64 * 1024;
  };
  while (std::chrono::steady_clock::now() < deadline && !written()) std::this_thread::sleep_for(1ms);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Confirms that the child died by the signal and did not end by itself earlier.
  ASSERT_TRUE(WIFSIGNALED(status));

  eng::QueueContents read = Queue();
  // 64 KiB holds more than 200 lines as long as a line averages under about 327 bytes.
  ASSERT_GT(read.events.size(), 200u);
  // Only the line being written at the moment of the kill may be incomplete.
  EXPECT_LE(read.damagedLines, 1);
  // The ids must run from run-1 without a gap, whatever number was reached.
  EXPECT_EQ(Ids(read.events), RunIds(1, static_cast<int>(read.events.size())));
}

TEST_F(Pipeline, ADamagedLineIsSkippedWithAWarningAndTheRestIsKept) {
  fs::create_directories(folder_);
  const std::string good1 = eng::EncodeQueueLine({"old-1", 1, "old-s1", {"AppMetrica", "level_start", {}, {}}});
  const std::string good2 = eng::EncodeQueueLine({"old-2", 2, "old-s1", {"AppMetrica", "level_finish", {}, {}}});
  // Three lines are damaged: one that is not JSON, one with only an id, and a last one cut off
  // after 20 characters. That last one has no line break, so a plain append would join the new
  // event to it.
  std::ofstream(eng::QueueFileOf(folder_, "AppMetrica"))
      << good1 << "\n{not json\n" << good2 << "\n{\"id\":\"old-3\"}\n" << good1.substr(0, 20);
  // And the half-written replacement a crash in a rewrite leaves.
  std::ofstream(eng::QueueFileOf(folder_, "AppMetrica").string() + ".new") << good1.substr(0, 10);

  eng::EventPipeline pipeline(Settings());
  pipeline.Push(Event(1));
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  EXPECT_TRUE(Said(pipeline, "skipped 3 damaged line(s), kept 2 event(s)"));
  // The new event starts on a line of its own after the two good ones.
  eng::QueueContents read = Queue();
  // No damage is left on reading again, so the file itself was repaired and the bad lines were not
  // merely passed over.
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_EQ(Ids(read.events), (std::vector<std::string>{"old-1", "old-2", "run-1"}));
  EXPECT_FALSE(fs::exists(eng::QueueFileOf(folder_, "AppMetrica").string() + ".new"));
}

TEST_F(Pipeline, AFullQueueDropsItsOldestEventsWithAWarning) {
  eng::PipelineSettings settings = Settings();
  settings.maxQueuedEvents = 10;
  eng::EventPipeline pipeline(settings);
  for (std::uint64_t i = 1; i <= 25; ++i) pipeline.Push(Event(i));
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  eng::QueueContents read = Queue();
  // At most ten, not exactly ten, so the pipeline is free to drop several events at once.
  ASSERT_LE(read.events.size(), 10u);
  EXPECT_EQ(read.events.back().id, "run-25");
  EXPECT_EQ(pipeline.eventsDropped(), 25u - read.events.size());
  // The survivors are the newest in an unbroken run: if 8 remain, they are run-18 to run-25 and 17
  // were dropped.
  EXPECT_EQ(Ids(read.events), RunIds(26 - static_cast<int>(read.events.size()), 25));
  EXPECT_TRUE(Said(pipeline, "the AppMetrica queue is full (10 events): dropped the"));
}

TEST_F(Pipeline, ASecondPipelineOnTheSameFolderKeepsItsEventsInMemoryAndLeavesTheFilesToTheFirst) {
  eng::EventPipeline first(Settings());
  // The first must have taken the folder before the second starts, or either could win it.
  ASSERT_TRUE(first.WaitIdle(10s));
  eng::EventPipeline second(Settings());
  second.Push(Event(99));
  ASSERT_TRUE(second.WaitIdle(10s));
  EXPECT_TRUE(second.failed());
  EXPECT_TRUE(Said(second, "another copy of the game is using the queue folder"));
  first.Push(Event(1));
  ASSERT_TRUE(first.WaitIdle(10s));
  // Event 99 of the second pipeline must not appear in the file.
  EXPECT_EQ(Ids(Queue().events), RunIds(1, 1));
  // Once the first has gone, the folder is free for the next.
  first.Stop();
  // The first object still exists here; stopping it is enough to release the folder.
  eng::EventPipeline third(Settings());
  ASSERT_TRUE(third.WaitIdle(10s));
  EXPECT_TRUE(third.ready());
}

TEST_F(Pipeline, AFolderThatCannotBeUsedFailsTheStartButKeepsEventsInMemory) {
  // A plain file on that path keeps a folder from being made there.
  std::ofstream(folder_) << "a file where the folder should be";
  struct Case {
    fs::path folder;
    const char* says;
  };
  // The second case is an empty path, which has a message of its own.
  for (const Case& c : {Case{folder_, "cannot use the queue folder"}, Case{fs::path(), "there is no data folder"}}) {
    LocalCollector collector;
    eng::PipelineSettings settings = Settings(collector.url());
    settings.folder = c.folder;
    eng::EventPipeline pipeline(settings);
    pipeline.Push(Event(1));
    pipeline.Flush("AppMetrica");
    // Delivery works from memory alone, even though the start failed and there is no queue file.
    ASSERT_TRUE(collector.WaitForEvents(1, 10s)) << c.says;
    EXPECT_TRUE(pipeline.failed());
    EXPECT_TRUE(Said(pipeline, c.says));
  }
  fs::remove(folder_);
}

}  // namespace
}  // namespace test
