// The first level teaches what the menu's "HOLD TO BUILD" only names: a hand and "HOLD" as
// the first wall comes into reach, "RELEASE" once the figure is over it, and the same at the
// first gap; the first time the fever ring fills (in whichever level), a line says what it
// does. Each prompt shows until the player has done it once. The prompts read the level as the autopilot does and
// touch nothing of the play.
#pragma once

#include "content/Autopilot.h"
#include "platform/core/Behaviour.h"

namespace eng {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace content {

class FirstLevelHints : public eng::Behaviour {
 public:
  // What the player has done once in this process, so a prompt is not shown again.
  static inline bool heldOverWall = false;
  static inline bool heldOverGap = false;
  static inline bool feverExplained = false;

  eng::CanvasGroup* prompt = nullptr;  // the hand and the word
  eng::Text* word = nullptr;
  eng::Transform* hand = nullptr;
  eng::Transform* ripple = nullptr;
  eng::CanvasGroup* feverNote = nullptr;
  // Seconds ahead of the last moment that the word comes: a person's reaction.
  float reactionSeconds = 0.6f;
  // Real seconds the fever line stays.
  float feverSeconds = 3.5f;

  void Update() override;
  void LateUpdate() override;

  // The word on screen now: "HOLD", "RELEASE", or empty when no prompt shows.
  const char* shown() const;
  // What the prompt on screen is about (a wall or a gap), or Nothing.
  Autopilot::HoldFor teaching() const { return step_ == Step::None ? Autopilot::HoldFor::Nothing : teaching_; }
  bool explainingFever() const { return feverShownFor_ >= 0.0f; }

 private:
  enum class Step { None, Hold, Release };
  // Whether the lesson of that obstacle (a wall, a gap) has been learned.
  static bool& Learned(Autopilot::HoldFor what);
  void Teach();
  void ExplainFever();
  void Show(Step step);

  Autopilot eyes_;
  Step step_ = Step::None;
  Autopilot::HoldFor teaching_ = Autopilot::HoldFor::Nothing;
  bool fingerWasDown_ = false;  // during this lesson's hold
  bool feverWas_ = false;
  float feverShownFor_ = -1.0f;
};

// The prompts in the game canvas, in the look of the edition in force; hidden until needed.
FirstLevelHints* BuildFirstLevelHints(eng::Transform* column);

}  // namespace content
