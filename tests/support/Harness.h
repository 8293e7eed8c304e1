// Test fixture: a fresh world, frames stepped at a fixed time, scripted input, a captured log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "support/TempFolder.h"

namespace test {

struct LogLine {
  eng::LogLevel level;
  std::string text;
};

class Harness : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  eng::World& world() { return *world_; }

  // Steps n frames of dt seconds each (default 1/60).
  void Step(int n = 1, float dt = 1.0f / 60.0f);
  // Steps frames until the predicate holds or maxFrames pass; true if it held.
  template <class Pred>
  bool StepUntil(Pred pred, int maxFrames = 10000, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      Step(1, dt);
    }
    return pred();
  }

  // Pointer input takes effect in the next frame's input phase.
  void PressAt(eng::Vector2 p) { eng::Input::PointerDown(p); }
  void ReleaseAt(eng::Vector2 p) { eng::Input::PointerUp(p); }
  void Press() { PressAt(pointer_); }
  void Release() { ReleaseAt(pointer_); }
  void Tap(eng::Vector2 p);  // down, one frame, up, one frame
  void KeyPress(eng::KeyCode k);

  const std::vector<LogLine>& log() const { return log_; }
  int CountLog(eng::LogLevel level, const std::string& containing = "") const;
  // Lines of this level that read exactly `text`.
  int CountLogLines(eng::LogLevel level, const std::string& text) const;
  void ClearLog() { log_.clear(); }

  eng::Vector2 pointer_{360, 640};

 private:
  std::unique_ptr<eng::World> world_;
  std::vector<LogLine> log_;
  eng::Log::Sink previousSink_;
  std::unique_ptr<TempFolder> dataFolder_;
  std::string previousDataPath_;
};

}  // namespace test
