// The facade's game state: the phase flag, level progress and caption, haptics, camera scale.
#include <cmath>

#include "flow/Config.h"
#include "flow/Initialize.h"
#include "flow/LevelFillBar.h"
#include "flow/SA.h"
#include "flow/Values.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

bool SA::IsGame() { return Hide::isGame; }

bool SA::IsGame(bool ready) {
  Hide::isGame = ready;
  return Hide::isGame;
}

void SA::SetFill(float fill) {
  Values::fillBar = fill;
  // Progress reported without a bar in the scene (a test level, a tool) just keeps the value.
  if (LevelFillBar::fillBar) LevelFillBar::fillBar->gameObject()->SetActive(true);
}

int SA::GetLevel() { return Values::currentLevel; }

std::string SA::GetLevelText() {
  // Widened so that even the last level number a save can hold shows correctly.
  return Config::GameSettings::EndPanel::levelName + " " + std::to_string(static_cast<long long>(Values::currentLevel) + 1);
}

void SA::PlayHaptic(eng::HapticPattern hapticType) {
  if (!Values::hapticAvailable || !Values::hapticOn || !Initialize::hapticReady) return;
  eng::Haptics::Play(hapticType);
  Initialize::hapticReady = false;
}

void SA::Hide::IsHapticAvailable() {
  // iOS builds decide nothing yet and keep the default; desktops have no motor at all.
  if (eng::Device::platform() == eng::RuntimePlatform::Android) Values::hapticAvailable = true;
}

float SA::CameraScale() {
  const eng::Camera* camera = eng::Camera::main();
  return CameraScale(camera ? camera->aspect() : eng::Screen::aspect(), eng::Screen::width, eng::Screen::height);
}

float SA::CameraScale(float aspect, int screenWidth, int screenHeight) {
  // A window minimised to nothing has no shape to adapt to.
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // Cut to one decimal downwards: 9:16 (0.5625) counts as 0.5 and takes the formula.
  float cut = std::floor(aspect * 10.0f) / 10.0f;
  if (cut > 0.5f) return 1.0f;
  // Reference height for this width, as a fraction: 720 x 1280 is 1.
  return static_cast<float>((720.0 * screenHeight) / (static_cast<double>(screenWidth) * 1280.0));
}

bool SA::isPlayMode() { return true; }
