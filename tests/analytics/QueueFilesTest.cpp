// Queue files as a hostile or careless machine may leave them: links and FIFOs in a queue's
// place, files grown far past what a queue holds, lines past the longest a queue writes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/analytics/EventPipeline.h"
#include "support/LocalCollector.h"
#include "support/TempFolder.h"

namespace test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string Line(const std::string& id, std::size_t padTo = 0) {
  eng::QueuedEvent e{id, 5, "old-s1", {"AppMetrica", "level_start", {{"pad", std::string()}}, {}}};
  const std::size_t bare = eng::EncodeQueueLine(e).size();
  if (padTo > bare) e.event.params[0].second = std::string(padTo - bare, 'p');
  return eng::EncodeQueueLine(e);
}

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class QueueFiles : public ::testing::Test {
 protected:
  fs::path File() const { return eng::QueueFileOf(folder_, "AppMetrica"); }
  eng::PipelineSettings Settings(std::string url = "") const {
    eng::PipelineSettings s;
    s.folder = folder_;
    s.runId = "run";
    s.collectorUrl = std::move(url);
    s.retryDelay = 0.05;
    return s;
  }
  static eng::StampedEvent Event(std::uint64_t seq) {
    return {seq, 1000 + static_cast<std::int64_t>(seq), 1, {"AppMetrica", "level_start", {}, {}}};
  }
  static bool Said(eng::EventPipeline& p, const std::string& part) {
    for (auto& [level, text] : p.TakeMessages())
      if (text.find(part) != std::string::npos) return true;
    return false;
  }

  TempFolder temp_{"queue-files"};
  fs::path folder_ = temp_.path() / "queue";
};

// Whatever is in the queue's place stays as it was, with a warning naming it, and the events
// still reach the collector from memory.
TEST_F(QueueFiles, ALinkOrAFifoInAQueuesPlaceIsLeftAsItIsAndItsEventsKeptInMemory) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& at, const fs::path& victim)> make;
  };
  const Case cases[] = {
      {"a link to a file", [](auto& at, auto& victim) { fs::create_symlink(victim, at); }},
      {"a link to /dev/zero", [](auto& at, auto&) { fs::create_symlink("/dev/zero", at); }},
      {"a FIFO", [](auto& at, auto&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", [](auto& at, auto&) { fs::create_directory(at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    const fs::path victim = temp_.path() / "victim";
    std::ofstream(victim) << Line("theirs-1") << "\n";
    const std::string before = Contents(victim);
    c.make(File(), victim);
    const auto type = fs::symlink_status(File()).type();

    LocalCollector collector;
    eng::EventPipeline pipeline(Settings(collector.url()));
    pipeline.Push(Event(1));
    pipeline.Flush("AppMetrica");
    ASSERT_TRUE(collector.WaitForEvents(1, 10s));
    ASSERT_TRUE(pipeline.WaitIdle(10s));
    EXPECT_TRUE(Said(pipeline, "queue file " + File().string() + " is "));
    EXPECT_EQ(collector.Events().at(0)["id"], "run-1");
    pipeline.Stop();
    EXPECT_EQ(fs::symlink_status(File()).type(), type);
    EXPECT_EQ(Contents(victim), before);
  }
}

// Only the part of a file that a full queue can fill is read: a gigabyte of it costs no more.
TEST_F(QueueFiles, AGigabyteQueueFileIsReadOnlyFromItsTail) {
  fs::create_directories(folder_);
  std::ofstream(File()) << "";
  fs::resize_file(File(), 1ull << 30);  // sparse: nothing on disk
  std::ofstream(File(), std::ios::app) << "\n" << Line("old-1") << "\n" << Line("old-2") << "\n";

  eng::EventPipeline pipeline(Settings());
  ASSERT_TRUE(pipeline.WaitIdle(30s));
  EXPECT_TRUE(Said(pipeline, "holds more than the 10000 events a queue keeps: the oldest were dropped unread"));
  pipeline.Stop();
  const eng::QueueContents read = eng::ReadQueueFile(File());
  ASSERT_EQ(read.events.size(), 2u);
  EXPECT_EQ(read.events.back().id, "old-2");
  EXPECT_LT(fs::file_size(File()), 1024u) << "written back without what was dropped";
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss, 512 * 1024) << "kilobytes at the peak";
}

TEST_F(QueueFiles, AQueueReadsItsLastEventsUpToItsCapAndLinesUpToTheLongestAllowed) {
  fs::create_directories(folder_);
  std::ofstream out(File());
  for (int i = 1; i <= 15; ++i) out << Line("old-" + std::to_string(i)) << "\n";
  out << Line("long-enough", eng::kMaxQueueLineBytes) << "\n" << Line("too-long", eng::kMaxQueueLineBytes + 1) << "\n";
  out.close();

  eng::QueueContents read = eng::ReadQueueFile(File(), 10);
  ASSERT_EQ(read.events.size(), 10u);
  EXPECT_EQ(read.events.front().id, "old-7");
  EXPECT_EQ(read.events.back().id, "long-enough");
  EXPECT_EQ(read.damagedLines, 1);
  EXPECT_TRUE(read.olderDropped);
  EXPECT_EQ(read.lines.back(), Line("long-enough", eng::kMaxQueueLineBytes));
  read = eng::ReadQueueFile(File(), 100);
  EXPECT_EQ(read.events.size(), 16u);
  EXPECT_FALSE(read.olderDropped);

  // Past what ten events can fill, the start of the file is not read at all.
  out.open(File());
  for (int i = 1; i <= 40; ++i) out << Line("big-" + std::to_string(i), 1000) << "\n";
  out.close();
  read = eng::ReadQueueFile(File(), 10);
  ASSERT_EQ(read.events.size(), 10u);
  EXPECT_EQ(read.events.front().id, "big-31");
  EXPECT_EQ(read.damagedLines, 0) << "the line the read began in is not counted as damaged";
}

TEST_F(QueueFiles, LeftoversOfACutRewriteAreRemovedAndTheRewriteLeavesNone) {
  fs::create_directories(folder_);
  std::ofstream(File()) << Line("old-1") << "\n{damaged\n";
  std::ofstream(File().string() + ".tmp.Ab12Cd") << "half";
  eng::EventPipeline pipeline(Settings());
  pipeline.Push(Event(1));
  ASSERT_TRUE(pipeline.WaitIdle(10s));
  pipeline.Stop();
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 2) << "the queue and the folder's lock only";
  EXPECT_EQ(eng::ReadQueueFile(File()).events.size(), 2u);
}

}  // namespace
}  // namespace test
