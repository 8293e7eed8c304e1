// Sound effects: the table of kinds, the half-volume one-shots and the per-kind rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/Wav.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "support/Harness.h"
#include "world/SoundEffects.h"
#include "world/SoundScript.h"

namespace test {
namespace {

using SoundType = SoundScript::SoundType;

// Fixture with one sound object: an AudioSource and a SoundScript that holds the rendered table.
// Tests call the static PlaySound and read the result from the audio system's list of played
// one-shots, so nothing has to be heard. Most tests call Settle first, because PlaySound is
// refused during the scene's first rest.
class Sound : public Harness {
 protected:
  void SetUp() override {
    Harness::SetUp();
    eng::BuildScope scope;
    go = eng::GameObject::Create("Sound");
    go->AddComponent<eng::AudioSource>();
    script = go->AddComponent<SoundScript>();
    script->sounds = SoundEffects::Table();
  }
  eng::AudioSystem& audio() { return world().GetSystem<eng::AudioSystem>(); }
  int Played() { return static_cast<int>(audio().played().size()); }
  // Steps until every kind has rested once after the scene's start.
  void Settle() { Step(5); }

  eng::GameObject* go = nullptr;
  // Goes away with go, so it must not be used after a test destroys that object.
  SoundScript* script = nullptr;
};

TEST_F(Sound, TableHoldsOneEntryPerKindInKindOrderWithItsVariants) {
  const auto& table = SoundEffects::Table();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(SoundScript::soundTypeCount));
  std::set<std::string> clipNames;
  for (int i = 0; i < SoundScript::soundTypeCount; ++i) {
    auto type = static_cast<SoundType>(i);
    SCOPED_TRACE(SoundScript::SoundTypeName(type));
    // A kind's number is also its place in the table, which other tests here rely on when they
    // index it directly.
    EXPECT_EQ(table[static_cast<std::size_t>(i)].sound, type);
    EXPECT_EQ(table[static_cast<std::size_t>(i)].soundName, SoundScript::SoundTypeName(type));
    const auto& clips = table[static_cast<std::size_t>(i)].soundClip;
    EXPECT_EQ(static_cast<int>(clips.size()), SoundEffects::VariantCount(type));
    for (const auto& clip : clips) {
      ASSERT_NE(clip, nullptr);
      EXPECT_GT(clip->length(), 0.04f);
      EXPECT_LT(clip->length(), 0.9f);  // every sound short
      // A set, so two clips sharing a name, even across kinds, would bring the total below 16.
      // Tests that tell variants apart by name need them unique.
      clipNames.insert(clip->name());
    }
  }
  // The table is rendered once: a second scene gets the very same clips.
  EXPECT_EQ(SoundEffects::Table()[0].soundClip[0], table[0].soundClip[0]);
  EXPECT_EQ(clipNames.size(), 16u);
}

// Duration, brightness (zero crossings a second) and where the energy sits in time.
struct Shape {
  // energyCentre is in seconds from the clip's start. rms is the overall level; it serves the
  // loudness check and plays no part in telling kinds apart.
  float seconds = 0, crossingsPerSecond = 0, energyCentre = 0, rms = 0;
};

// One pass over the samples gathers all the sums. The clip must hold at least one sample that is
// not zero, because the energy centre divides by the sum of squares.
Shape Measure(const eng::AudioClip& clip) {
  const std::vector<float>& s = clip.data();
  double sq = 0, weighted = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sq += double(s[i]) * s[i];
    weighted += double(s[i]) * s[i] * double(i);
    // Zero counts as positive, so touching zero and going back up is no crossing. A pure tone
    // crosses twice a cycle: 440 Hz gives about 880 a second.
    if (i > 0 && (s[i - 1] < 0) != (s[i] < 0)) ++crossings;
  }
  Shape f;
  f.seconds = clip.length();
  f.crossingsPerSecond = float(crossings) / f.seconds;
  // The average sample index weighted by energy, turned into seconds. Two equal samples at 0 and
  // 4410 at 44100 Hz give 2205 / 44100 = 0.05 s.
  f.energyCentre = float(weighted / sq / clip.frequency());
  f.rms = float(std::sqrt(sq / double(s.size())));
  return f;
}

// Each kind has to be told apart by ear in the middle of a run, and heard over the others.
TEST_F(Sound, EveryKindIsAudibleAndUnlikeTheOthers) {
  // QUORVEL_SYNTH_WAV_DIR=build/synth writes the game's sounds out for listening.
  const char* wavDir = std::getenv("QUORVEL_SYNTH_WAV_DIR");
  if (wavDir) std::filesystem::create_directories(wavDir);
  std::vector<Shape> shapes;
  for (const auto& entry : SoundEffects::Table()) {
    // The first variant stands for its kind in the comparison; the others are just written out
    // when a folder is given.
    const eng::AudioClip& first = *entry.soundClip[0];
    shapes.push_back(Measure(first));
    EXPECT_GT(shapes.back().rms, 0.06f) << entry.soundName << " is too quiet";
    if (!wavDir) continue;
    for (const auto& clip : entry.soundClip)
      EXPECT_TRUE(eng::Wav::Write(*clip, std::string(wavDir) + "/" + clip->name() + ".wav"));
  }
  // Apart means differing by more than a fifth of the larger value, so one rule fits seconds and
  // crossings alike. 0.10 and 0.12 are too close (0.02 against 0.024); 0.10 and 0.13 are apart
  // (0.03 against 0.026). A pair needs just one measure apart.
  auto apart = [](float a, float b) { return std::fabs(a - b) > 0.2f * std::max(a, b); };
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j)
      EXPECT_TRUE(apart(shapes[i].seconds, shapes[j].seconds) ||
                  apart(shapes[i].crossingsPerSecond, shapes[j].crossingsPerSecond) ||
                  apart(shapes[i].energyCentre, shapes[j].energyCentre))
          << SoundScript::SoundTypeName(static_cast<SoundType>(i)) << " and "
          << SoundScript::SoundTypeName(static_cast<SoundType>(j)) << " are too alike";
}

// The build sound repeats at climbing speed, so it has to be over before the next step.
TEST_F(Sound, BuildSoundIsShorterThanTheRestBetweenTwoSteps) {
  // Entry 1 is Build. When a build comes every 0.05 s every other one plays, so starts are 0.1 s
  // apart and a clip of 0.09 s ends before the next.
  for (const auto& clip : SoundEffects::Table()[1].soundClip) EXPECT_LE(clip->length(), 0.09f);
}

TEST_F(Sound, NothingPlaysInTheFirstRestOfTheScene) {
  for (int frame = 0; frame < 4; ++frame) {  // up to 0.067 s
    Step();
    SoundScript::PlaySound(SoundType::Collect);
    SoundScript::PlaySound(SoundType::Win);
  }
  EXPECT_EQ(Played(), 0);
  Step();  // 0.083 s
  SoundScript::PlaySound(SoundType::Collect);
  // The refused calls one frame earlier did not start a new rest; otherwise this one would be
  // refused too.
  EXPECT_EQ(Played(), 1);
}

TEST_F(Sound, TwoOfAKindInOneFramePlayOnceButDifferentKindsBothPlay) {
  Settle();
  SoundScript::PlaySound(SoundType::Collect);
  SoundScript::PlaySound(SoundType::Collect);
  SoundScript::PlaySound(SoundType::Gem);
  ASSERT_EQ(Played(), 2);
  // rfind from position 0 can match at the start alone, so a result of 0 means the name begins
  // with the kind.
  EXPECT_EQ(audio().played()[0].clipName().rfind("Collect", 0), 0u);
  EXPECT_EQ(audio().played()[1].clipName().rfind("Gem", 0), 0u);
}

TEST_F(Sound, ABuildEveryTwentiethOfASecondPlaysEveryOtherTime) {
  Settle();
  // The call at 0 s plays, 0.05 s is still within the rest, 0.1 s plays again: passes 0, 2, 4, 6
  // and 8 make five.
  for (int i = 0; i < 10; ++i) {
    SoundScript::PlaySound(SoundType::Build);
    Step(3);  // 0.05 s
  }
  EXPECT_EQ(Played(), 5);
}

TEST_F(Sound, OneShotsPlayAtHalfVolumeUnderTheListener) {
  Settle();
  SoundScript::PlaySound(SoundType::Land);
  // Changed between the two sounds: the first record keeps 0.5, so the volume is fixed when a
  // sound starts. The second is another kind because Land is still resting in this frame. Though
  // silent, it is recorded.
  eng::AudioListener::SetVolume(0.0f);
  SoundScript::PlaySound(SoundType::Gem);
  ASSERT_EQ(Played(), 2);
  EXPECT_FLOAT_EQ(audio().played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(audio().played()[1].volume, 0.0f);
}

TEST_F(Sound, VariantsOfAKindAreAllHeard) {
  Settle();
  std::set<std::string> heard;
  for (int i = 0; i < 40; ++i) {
    SoundScript::PlaySound(SoundType::Build);
    // Five frames outlast the rest, so all 40 calls play. With four variants drawn evenly, the
    // chance of missing one is about 1 in 25,000.
    Step(5);
  }
  for (const auto& record : audio().played()) heard.insert(record.clipName());
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(Sound, GetClipFindsTheKindsVariantsOrNone) {
  Settle();
  EXPECT_EQ(SoundScript::GetClip(SoundType::Gem).size(), 3u);
  // Trampolin is the last kind, so dropping the last entry removes it.
  script->sounds.pop_back();  // no Trampolin entry any more
  EXPECT_TRUE(SoundScript::GetClip(SoundType::Trampolin).empty());
  SoundScript::PlaySound(SoundType::Trampolin);
  EXPECT_EQ(Played(), 0);
}

TEST_F(Sound, EditedTableIsRelabelled) {
  script->sounds[0].sound = SoundType::Win;
  script->sounds[0].soundName = "old";
  // Called by hand here. The label follows the kind, so a name typed in by hand is overwritten.
  script->OnValidate();
  EXPECT_EQ(script->sounds[0].soundName, "Win");
}

TEST_F(Sound, NoSoundComponentMeansSilenceNotACrash) {
  Settle();
  eng::Destroy(go);
  // The object must really be gone before the calls below, which then find no script to ask.
  Step();
  SoundScript::PlaySound(SoundType::Collect);
  EXPECT_TRUE(SoundScript::GetClip(SoundType::Collect).empty());
  EXPECT_EQ(Played(), 0);
}

}  // namespace
}  // namespace test
