// Queue lines: what goes in comes back with its types, and a damaged line is refused; the
// session clock's timeout.
#include <gtest/gtest.h>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/EventQueue.h"

namespace test {
namespace {

using eng::AnalyticsValue;

// Round-trips a queued event through EncodeQueueLine and DecodeQueueLine and compares the fields,
// then gives the decoder broken lines and expects an empty result for each. The last test drives a
// SessionClock by hand, passing Tick a time in seconds and whether the app is in the background.
// The tests share no state, since each builds its own event, line or clock.
TEST(QueueLine, AnEventComesBackWithItsOrderAndTypes) {
  eng::QueuedEvent e{"abc-7", 1798000000123, "abc-s2",
                     {"Facebook",
                      "LevelData",
                      {{"level", 30},
                       {"neededtime", 0.53333336f},
                       {"completed", AnalyticsValue{}},
                       {"won", true},
                       {"type", std::string("say \"hi\"\n")}},
                      1.0f}};
  auto back = eng::DecodeQueueLine(eng::EncodeQueueLine(e));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, "abc-7");
  // This time needs more than 32 bits, so narrowing it anywhere on the way would show here.
  EXPECT_EQ(back->timeMs, 1798000000123);
  EXPECT_EQ(back->session, "abc-s2");
  EXPECT_EQ(back->event.service, "Facebook");
  EXPECT_EQ(back->event.name, "LevelData");
  EXPECT_EQ(back->event.valueToSum, std::optional<float>(1.0f));
  EXPECT_EQ(back->event.params, e.event.params);
  // A whole float stays a float.
  e.event.params = {{"f", 2.0f}};
  // Written as a bare 2, the value would carry no sign that it had been a float.
  EXPECT_EQ(eng::DecodeQueueLine(eng::EncodeQueueLine(e))->event.params, e.event.params);
}

TEST(QueueLine, DamagedLinesAreRefused) {
  const std::string good = eng::EncodeQueueLine({"a-1", 5, "a-s1", {"AppMetrica", "level_start", {{"n", 1}}, {}}});
  // The intact line must decode first, or the refusal of its shortened copy below would prove
  // nothing.
  ASSERT_TRUE(eng::DecodeQueueLine(good));
  // The later entries are well-formed JSON with one fault each, such as a numeric id, a time in
  // quotes or an array as a parameter. 99999999999 is beyond a 32-bit integer, and 1e300 is beyond
  // a float's largest value of about 3.4e38.
  for (const std::string& line : {
           good.substr(0, good.size() - 1),  // cut short
           std::string(""),
           std::string("[]"),
           std::string(R"({"id":"a-1","time":5,"session":"a-s1","service":"AppMetrica","name":"x"})"),  // no params
           std::string(R"({"id":1,"time":5,"session":"a-s1","service":"AppMetrica","name":"x","params":{}})"),
           std::string(R"({"id":"a","time":"5","session":"a-s1","service":"AppMetrica","name":"x","params":{}})"),
           std::string(R"({"id":"a","time":5,"session":"s","service":"A","name":"x","params":{"n":[1]}})"),
           std::string(R"({"id":"a","time":5,"session":"s","service":"A","name":"x","params":{"n":99999999999}})"),
           std::string(R"({"id":"a","time":5,"session":"s","service":"A","name":"x","params":{"n":1e300}})"),
           std::string(R"({"id":"a","time":5,"session":"s","service":"A","name":"x","sum":1e300,"params":{}})"),
       })
    EXPECT_FALSE(eng::DecodeQueueLine(line)) << line;
}

TEST(SessionClock, ANewSessionStartsOnlyAfterMoreThanTheTimeoutInTheBackground) {
  struct Case {
    double background;  // seconds away
    std::uint32_t session;
  };
  for (Case c : {Case{0.0, 1}, Case{9.5, 1}, Case{10.0, 1}, Case{10.5, 2}, Case{600.0, 2}}) {
    eng::SessionClock clock;
    clock.Tick(100.0, false);
    clock.Tick(200.0, true);
    // This tick halfway shows that time away counts from leaving, not from the latest tick. With
    // 10.5 the ticks fall at 205.25 and 210.5, so the last gap is just 5.25 s, yet session 2 is
    // expected.
    clock.Tick(200.0 + c.background / 2, true);
    clock.Tick(200.0 + c.background, false);
    EXPECT_EQ(clock.session(), c.session) << c.background;
  }
  // Long play in the foreground is one session.
  eng::SessionClock clock;
  for (double t = 0; t < 3600; t += 1) clock.Tick(t, false);
  EXPECT_EQ(clock.session(), 1u);
}

}  // namespace
}  // namespace test
