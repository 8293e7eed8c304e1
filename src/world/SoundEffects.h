// The game's own sound effects, synthesised at start-up: the table SoundScript plays from.
#pragma once

#include <vector>

#include "platform/audio/Synth.h"
#include "world/SoundScript.h"

struct SoundEffects {
  SoundEffects() = delete;

  // The recipe of each kind, in kind order.
  static const std::vector<eng::SoundRecipe>& Recipes();
  // How many variants each kind gets: the frequent ones vary so repeats don't drone.
  static int VariantCount(SoundScript::SoundType type);
  // One entry per kind, in kind order, with its variants. The clips are rendered once per
  // process and shared by every scene that asks.
  static const std::vector<SoundScript::Sounds>& Table();
};
