// Small single-purpose texts and images: the game's title, the version line, and an image in
// the design's semi-transparent colour. Each applies itself as it appears.
#pragma once

#include "platform/core/Behaviour.h"

namespace eng {
class Image;
}

// Shows Config::Settings::gameTitle ("Quorvel").
class GameTitleText : public eng::Behaviour {
 public:
  void OnEnable() override;
};

// Shows "VERSION " and the application's version.
class VersionsText : public eng::Behaviour {
 public:
  void OnEnable() override;
};

// Colours its image in Config::DesignSettings::transparentColor at transparentAlpha.
class TransparentImageColor : public eng::Behaviour {
 public:
  eng::Image* thisImage = nullptr;

  void Start() override;
};
