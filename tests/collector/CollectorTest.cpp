// The collector with the game's own sender, for both stores: every event stored once through
// crashes on either side, bad batches refused whole, and the funnel page read back from it.
#include <fstream>
#include <limits>
#include <sstream>

#include "CollectorFixture.h"
#include "HoldingProxy.h"

namespace test {
namespace {

int EventLinesIn(const fs::path& log) {
  std::ifstream in(log);
  std::string line;
  int n = 0;
  while (std::getline(in, line))
    for (const char* service : {"AppMetrica ", "Facebook ", "GameAnalytics ", "AppsFlyer "})
      if (line.rfind(std::string("analytics: ") + service, 0) == 0) ++n;
  return n;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exited(ChildProcess& p) {
  const std::optional<int> status = p.Wait(120s);
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

TEST_P(CollectorTest, EveryEventOfAnAutoplayedRunArrivesOnce) {
  auto collector = StartCollector();
  const fs::path data = temp_ / "game";
  auto game = StartGame(data, url(), {"--autoplay=novice", "--seed", "4", "--frames", "12000", "--log-level", "info"});
  ASSERT_TRUE(Exited(*game));
  // What the run still had queued when it quit goes with its next start; here, the sender alone.
  SendWhatIsQueued(data);
  const int reported = EventLinesIn(data.string() + ".log");
  EXPECT_GT(reported, 30);
  EXPECT_EQ(ExpectEveryEventOnce(), static_cast<std::size_t>(reported));
  // Its every line logged, and the write key in none of them.
  EXPECT_EQ(ReadFile(data.string() + ".log").find(kKey), std::string::npos);
}

TEST_P(CollectorTest, AWrongOrMissingWriteKeyStoresNothingAndTheGameKeepsItsEvents) {
  auto collector = StartCollector();
  for (const std::string key : {"not-the-key", ""}) {
    const fs::path data = temp_ / ("game" + std::to_string(key.size()));
    auto game = StartGame(data, url(), {"--autoplay", "--frames", "3000"}, key);
    ASSERT_TRUE(Exited(*game));
    EXPECT_EQ(Stored(), 0);
    EXPECT_FALSE(eng::ReadQueueFile(eng::QueueFileOf(data / "analytics", "AppMetrica")).events.empty());
  }
  // The collector's log never shows a key, given or expected.
  const std::string log = ReadFile(temp_ / "collector1.log");
  EXPECT_EQ(log.find(kKey), std::string::npos);
  EXPECT_EQ(log.find("not-the-key"), std::string::npos);
}

TEST_P(CollectorTest, AGameKilledWhileItsBatchWasCommittedSendsItAgainAndNothingIsStoredTwice) {
  auto collector = StartCollector();
  HoldingProxy proxy(port_);
  const fs::path data = temp_ / "game";
  WriteQueue(data / "analytics", "feedface00000001", 2000);
  // The third answer is kept from the game: the collector has committed that batch.
  proxy.HoldAfter(HoldingProxy::Hold::Answer, 2);
  auto game = StartGame(data, proxy.url(), {"--frames", "100000000"});
  ASSERT_TRUE(WaitFor([&] { return proxy.holding(); }, 60s));
  game->Kill(SIGKILL);
  game->Wait(30s);
  proxy.Release();
  const std::int64_t before = Stored();
  EXPECT_GE(before, 600);  // three batches of 200 at least: the batches resent are known ones

  auto again = StartGame(data, proxy.url(), {"--frames", "100000000"});
  ASSERT_TRUE(WaitFor([&] { return Stored() >= 2000; }, 60s));
  again->Kill(SIGINT);
  ASSERT_TRUE(Exited(*again));
  SendWhatIsQueued(data);
  EXPECT_GE(ExpectEveryEventOnce(), 2000u);
}

struct CollectorCrash {
  const char* name;
  HoldingProxy::Hold hold;
};

TEST_P(CollectorTest, ACollectorKilledInTheMiddleOfABatchLosesNothingOnceStartedAgain) {
  // Killed while reading a batch's body (nothing of it committed), and killed after committing
  // one but before the game heard (it comes again).
  for (const CollectorCrash crash : {CollectorCrash{"mid-body", HoldingProxy::Hold::RequestBody},
                                     CollectorCrash{"before the answer", HoldingProxy::Hold::Answer}}) {
    SCOPED_TRACE(crash.name);
    auto collector = StartCollector();
    HoldingProxy proxy(port_);
    const fs::path data = temp_ / (std::string("game-") + (crash.hold == HoldingProxy::Hold::Answer ? "a" : "b"));
    const std::string run = crash.hold == HoldingProxy::Hold::Answer ? "feedface0000000a" : "feedface0000000b";
    WriteQueue(data / "analytics", run, 2000);
    proxy.HoldAfter(crash.hold, 2);
    auto game = StartGame(data, proxy.url(), {"--frames", "100000000"});
    ASSERT_TRUE(WaitFor([&] { return proxy.holding(); }, 60s));
    collector->Kill(SIGKILL);
    collector->Wait(30s);

    auto restarted = StartCollector();
    proxy.SetTarget(port_);
    proxy.Release();
    const std::int64_t expected = Stored() + 2000 - (crash.hold == HoldingProxy::Hold::Answer ? 600 : 400);
    ASSERT_TRUE(WaitFor([&] { return Stored() >= expected; }, 60s));
    game->Kill(SIGINT);
    ASSERT_TRUE(Exited(*game));
    SendWhatIsQueued(data);
  }
  EXPECT_GE(ExpectEveryEventOnce(), 4000u);
}

struct BadBatch {
  const char* what;
  std::string body;
  std::string key;
  int status;
};

TEST_P(CollectorTest, EachKindOfBadBatchIsRefusedWithOneLineAndNothingOfItIsStored) {
  auto collector = StartCollector();
  const std::string good = QueueLine("0123456789abcdef", 1), good2 = QueueLine("0123456789abcdef", 2);
  std::vector<std::string> tooMany;
  for (int i = 1; i <= 201; ++i) tooMany.push_back(QueueLine("00000000000000ff", i));
  std::string huge = QueueLine("00000000000000ee", 1);
  huge.insert(huge.find("\"normal\"") + 1, std::string(1100000, 'x'));
  std::string noId = good2, textTime = good2, otherService = good2;
  noId.replace(noId.find("\"id\""), 4, "\"ix\"");
  textTime.replace(textTime.find("\"time\":") + 7, 13, "\"1798084191236\"");
  otherService.replace(otherService.find("AppMetrica"), 10, "Facebook");
  const std::vector<BadBatch> cases = {
      {"not JSON", "{\"service\":\"AppMetrica\",\"events\":[" + good, kKey, 400},
      {"no service", "{\"events\":[" + good + "]}", kKey, 400},
      {"a service that is not text", "{\"service\":7,\"events\":[" + good + "]}", kKey, 400},
      {"events that are not a list", "{\"service\":\"AppMetrica\",\"events\":" + good + "}", kKey, 400},
      {"an event without an id", BatchBody({good, noId}), kKey, 400},
      {"an event whose time is text", BatchBody({good, textTime}), kKey, 400},
      {"an event of another service", BatchBody({good, otherService}), kKey, 400},
      {"an unknown service", BatchBody({good}, "Telemetry"), kKey, 400},
      {"201 events", BatchBody(tooMany), kKey, 400},
      {"nesting far past an event's", "{\"service\":\"AppMetrica\",\"events\":[" + std::string(500000, '[') + "]}",
       kKey, 400},
      {"a body over 1 MiB", BatchBody({good, huge}), kKey, 413},
      {"a wrong write key", BatchBody({good}), "k3y-0f-the-test-game-7c1e", 401},
      {"no write key", BatchBody({good}), "", 401},
  };
  for (const BadBatch& c : cases) {
    SCOPED_TRACE(c.what);
    const Reply r = Post(port_, c.body, c.key);
    EXPECT_EQ(r.status, c.status);
    // One line, and the key is never echoed.
    EXPECT_FALSE(r.body.empty());
    EXPECT_EQ(r.body.find('\n'), r.body.size() - 1) << r.body;
    EXPECT_EQ(r.body.find(kKey), std::string::npos);
  }
  EXPECT_EQ(Stored(), 0);
  // And the collector is there as before: a good batch is taken, and taken once.
  EXPECT_EQ(Post(port_, BatchBody({good, good2})).status, 200);
  EXPECT_EQ(Post(port_, BatchBody({good, good2})).status, 200);
  EXPECT_EQ(Stored(), 2);
}

TEST_P(CollectorTest, EventsFromAPhoneWhoseClockIsFarOffAreStoredOnceAll) {
  auto collector = StartCollector();
  std::vector<std::string> lines;
  int seq = 0;
  for (const std::int64_t time : {std::int64_t{-1000}, std::int64_t{0}, std::int64_t{253402300800000},
                                  std::numeric_limits<std::int64_t>::max()}) {
    eng::QueuedEvent e{"00000000c10cc0ff-" + std::to_string(++seq), time, "00000000c10cc0ff-s1",
                       {"AppMetrica", "level_start", {{"level_number", 0}}, {}}};
    lines.push_back(eng::EncodeQueueLine(e));
  }
  for (int i = 0; i < 2; ++i) {
    const Reply r = Post(port_, BatchBody(lines));
    EXPECT_EQ(r.status, 200) << r.body;
  }
  EXPECT_EQ(Stored(), 4);
}

TEST_P(CollectorTest, ASlowClientIsCutOffAtTheTimeLimitAndNothingOfItIsStored) {
  auto collector = StartCollector({"--body-time-limit", "1"});
  const std::string body = BatchBody({QueueLine("0123456789abcdef", 1)});
  // One trickles its body in a byte at a time; the other sends half and goes quiet.
  for (const bool trickle : {true, false}) {
    SCOPED_TRACE(trickle ? "trickling" : "gone quiet");
    const int s = Connect(port_);
    ASSERT_GE(s, 0);
    SendAll(s, PostHead(body.size(), kKey) + body.substr(0, body.size() / 2));
    const auto start = std::chrono::steady_clock::now();
    std::size_t sent = body.size() / 2;
    Reply r;
    if (trickle) {
      // A byte each 100 ms, until the collector answers (it must, long before the body is done).
      pollfd p{s, POLLIN, 0};
      while (sent < body.size() && ::poll(&p, 1, 100) == 0) SendAll(s, body.substr(sent++, 1));
    }
    r = ReadReply(s);
    ::close(s);
    EXPECT_EQ(r.status, 408);
    EXPECT_LT(sent, body.size());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  }
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Post(port_, body).status, 200);
}

TEST_P(CollectorTest, TheFunnelPageFromTheDatabaseIsThePageFromTheRunsQueueFolders) {
  auto collector = StartCollector();
  // Two runs of their own folders, kept without a collector: the page of queue files. The
  // later run's folder sorts first, so the files are read in another order than the database.
  std::vector<std::string> folders;
  for (const char* seed : {"9", "4"}) {
    const fs::path data = temp_ / (std::string("queues-") + seed);
    auto game = StartGame(data, "", {"--autoplay=novice", "--seed", seed, "--frames", "20000"}, "");
    ASSERT_TRUE(Exited(*game));
    folders.push_back(data.string());
  }
  ChildProcess fromQueues({Bin("funnel"), temp_.string(), "--out", (temp_ / "queues.html").string()});
  ASSERT_TRUE(Exited(fromQueues));
  // The same queues, sent by the game's sender, then the page of the database.
  for (const std::string& folder : folders) {
    fs::copy(folder, folder + "-sent", fs::copy_options::recursive);
    SendWhatIsQueued(folder + "-sent");
  }
  ChildProcess fromDatabase({Bin("funnel"), db_, "--out", (temp_ / "database.html").string()});
  ASSERT_TRUE(Exited(fromDatabase));

  std::string queues = ReadFile(temp_ / "queues.html"), database = ReadFile(temp_ / "database.html");
  ASSERT_NE(queues.find("4 queue files"), std::string::npos);
  EXPECT_NE(queues.find("Level funnel"), std::string::npos);
  database.replace(database.find("1 collector database"), 20, "4 queue files");
  EXPECT_EQ(database, queues);
}

INSTANTIATE_TEST_SUITE_P(Stores, CollectorTest, ::testing::Values("sqlite", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace test
