// A replay's recorded set-up: what a recording writes reads back, and values no recording
// holds (a negative level, an unknown edition, a "save" past what a save file can be) are
// refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "flow/RunSetup.h"
#include "flow/SaveFormat.h"

namespace test {
namespace {

nlohmann::json Recorded(nlohmann::json level, std::string edition, nlohmann::json save) {
  return {{"level", level}, {"edition", edition}, {"acceptConsent", true}, {"dev", false}, {"save", save}};
}

TEST(ReplaySetup, ReadsWhatARecordingWrites) {
  content::RunSetup setup;
  std::string error;
  const std::string save = "00" + std::string(2 * SaveFormat::maxFileBytes - 2, 'F');  // as big as a save may be
  ASSERT_TRUE(content::ReadSetup(Recorded(28, "maro", save), setup, error)) << error;
  EXPECT_EQ(setup.level, 28);
  EXPECT_EQ(setup.edition, "maro");
  EXPECT_TRUE(setup.acceptConsent);
  ASSERT_TRUE(content::ReadSetup(Recorded(nullptr, "", nullptr), setup, error)) << error;
  EXPECT_FALSE(setup.level);
}

TEST(ReplaySetup, ValuesNoRecordingHoldsAreRefused) {
  const struct {
    const char* what;
    nlohmann::json setup;
    const char* expected;
  } cases[] = {
      {"a negative level", Recorded(-1, "", nullptr), "the level must be null or a whole number"},
      {"a level past an int", Recorded(4294967296ull, "", nullptr), "the level must be null or a whole number"},
      {"a level with a fraction", Recorded(2.5, "", nullptr), "the level must be null or a whole number"},
      {"an unknown edition", Recorded(1, "plain", nullptr), "no edition is named \"plain\""},
      {"an odd number of hex digits", Recorded(1, "", "abc"), "the recorded save file is damaged"},
      {"no hex digit", Recorded(1, "", "zz"), "the recorded save file is damaged"},
      {"a sign where a digit goes", Recorded(1, "", "+f"), "the recorded save file is damaged"},
      {"more than a save can be", Recorded(1, "", std::string(2 * SaveFormat::maxFileBytes + 2, '0')),
       "the recorded save file is damaged"},
      {"a save that is no text", Recorded(1, "", 12), "its set-up is damaged"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    content::RunSetup setup;
    std::string error;
    EXPECT_FALSE(content::ReadSetup(c.setup, setup, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace test
