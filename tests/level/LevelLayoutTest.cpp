// Reading layout documents: what a good one gives, and which field a bad one names.
#include <gtest/gtest.h>

#include "level/LevelLayout.h"

namespace {

// Layout text goes through ParseLevelLayout, which returns whether it was accepted, fills a
// LevelLayout and, on refusal, leaves the reason in a string. The first test reads kGood and
// checks the parsed values. The second sends that result through WriteLevelLayout and the parser
// again, so the writer is judged by what the parser accepts. The third runs a table of broken
// texts. The first two share kGood, so an edit to it must keep both in step.
const char* kGood = R"({
  "version": 1, "name": "test", "distance": 40, "height": 1.5,
  "objects": [
    {"kind": "ground", "position": [0, -4.5, 20], "size": [3, 10, 40]},
    {"kind": "brick", "position": [0, 0.85, 4], "count": 3, "step": [0, 0, 1]},
    {"kind": "rotator", "position": [0, 2, 30], "length": 2.5, "speed": 120, "rotation": [0, 10, 0]}
  ]})";

}  // namespace

TEST(LevelLayout, AGoodDocumentGivesItsPieceAndObjects) {
  LevelLayout l;
  std::string error;
  // The assertion ends the test on a refusal, because the lines below index into objects.
  ASSERT_TRUE(ParseLevelLayout(kGood, l, error)) << error;
  EXPECT_EQ(l.name, "test");
  EXPECT_FLOAT_EQ(l.distance, 40);
  EXPECT_FLOAT_EQ(l.height, 1.5f);
  // Three entries, although the brick entry stands for three bricks: a repeated entry stays one
  // object, and its count and step are kept beside it.
  ASSERT_EQ(l.objects.size(), 3u);
  EXPECT_EQ(l.objects[1].kind, LayoutKind::Brick);
  EXPECT_EQ(l.objects[1].count, 3);
  // PositionOf counts copies from 0, so 2 is the last of the three: z = 4 + 2 * 1 = 6.
  EXPECT_FLOAT_EQ(l.objects[1].PositionOf(2).z, 6.0f);
  EXPECT_EQ(l.objects[2].kind, LayoutKind::Rotator);
  EXPECT_FLOAT_EQ(l.objects[2].length, 2.5f);
  EXPECT_FLOAT_EQ(l.objects[2].speed, 120);
  EXPECT_FLOAT_EQ(l.objects[2].rotation.y, 10);
}

TEST(LevelLayout, WhatIsWrittenReadsBackTheSame) {
  LevelLayout l, back;
  std::string error;
  ASSERT_TRUE(ParseLevelLayout(kGood, l, error));
  ASSERT_TRUE(ParseLevelLayout(WriteLevelLayout(l), back, error)) << error;
  ASSERT_EQ(back.objects.size(), l.objects.size());
  EXPECT_EQ(back.name, l.name);
  EXPECT_FLOAT_EQ(back.height, l.height);
  for (std::size_t i = 0; i < l.objects.size(); ++i) {
    EXPECT_EQ(back.objects[i].kind, l.objects[i].kind);
    EXPECT_TRUE(back.objects[i].position == l.objects[i].position);
    // In kGood only the ground gives a size. For the brick and the rotator this compares what the
    // parser leaves when the field is absent.
    EXPECT_TRUE(back.objects[i].size == l.objects[i].size);
    EXPECT_EQ(back.objects[i].count, l.objects[i].count);
  }
  LevelLayout empty;
  // The parser refuses a distance that is not above 0, so even a layout without objects needs one
  // to be read back.
  empty.distance = 5;
  ASSERT_TRUE(ParseLevelLayout(WriteLevelLayout(empty), back, error)) << error;
  // back still held the three objects of the first round trip, so parsing has to replace the old
  // list and not add to it. The writer must also put out an empty "objects" array, since a
  // document without that field is refused.
  EXPECT_TRUE(back.objects.empty());
}

TEST(LevelLayout, ABadDocumentNamesTheField) {
  struct Case {
    const char* text;
    const char* expected;  // the start of the error
  };
  // The first text is cut short and the second has the wrong kind of root. Each of the others
  // breaks one rule, so the expected message does not depend on the order of the parser's checks.
  // Limits are tried at their edge: 0 is refused for distance, for a side of a size and for count.
  // Indexes in the messages count from 0, so a fault in the second object is reported under
  // objects[1].
  const Case cases[] = {
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [)", "not valid JSON"},
      {R"([1, 2])", "(document): expected an object"},
      {R"({"distance": 4, "height": 0, "objects": []})", "version: missing"},
      {R"({"version": 2, "distance": 4, "height": 0, "objects": []})", "version: version 2 is newer"},
      {R"({"version": "1", "distance": 4, "height": 0, "objects": []})", "version: expected a whole number"},
      {R"({"version": 1, "height": 0, "objects": []})", "distance: missing"},
      {R"({"version": 1, "distance": 0, "height": 0, "objects": []})", "distance: must be greater than 0"},
      {R"({"version": 1, "distance": 4, "height": "low", "objects": []})", "height: expected a number"},
      {R"({"version": 1, "distance": 4, "height": 0})", "objects: missing"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": {}})", "objects: expected an array"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [], "colour": 1})", "colour: unknown field"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "spike", "position": [0,0,0]}]})",
       "objects[0].kind: unknown kind \"spike\""},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"position": [0,0,0]}]})", "objects[0].kind: missing"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0]}]})",
       "objects[0].position: expected an array of 3 numbers"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,"a",0]}]})",
       "objects[0].position: expected an array of 3 numbers"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "ground", "position": [0,0,0]}]})",
       "objects[0].size: missing"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "ground", "position": [0,0,0], "size": [1,0,1]}]})",
       "objects[0].size: every side must be greater than 0"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0,0], "size": [1,1,1]}]})",
       "objects[0].size: a gem has no size"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0,0], "length": 2}]})",
       "objects[0].length: only a rotator has a length"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0,0], "count": 3}]})",
       "objects[0].step: missing"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0,0], "count": 0, "step": [0,0,1]}]})",
       "objects[0].count: must be from 1 to 500"},
      {R"({"version": 1, "distance": 4, "height": 0, "objects": [{"kind": "gem", "position": [0,0,0]}, {"kind": "ring", "position": [0,0,0], "spin": 1}]})",
       "objects[1].spin: unknown field"},
  };
  for (const Case& c : cases) {
    // A new layout and error string for each case, so that nothing left by the case before can
    // satisfy the check.
    LevelLayout l;
    std::string error;
    EXPECT_FALSE(ParseLevelLayout(c.text, l, error)) << c.text;
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test: it gives 0 on a match and npos otherwise. The rest of the message may be
    // reworded freely.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
  }
}
