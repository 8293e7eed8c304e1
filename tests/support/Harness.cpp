// The frame-stepping fixture shared by every test program.
#include "support/Harness.h"


#include "platform/core/Application.h"
#include "platform/core/Random.h"

namespace test {

void Harness::SetUp() {
  previousSink_ = eng::Log::SetSink([this](eng::LogLevel l, std::string_view t) { log_.push_back({l, std::string(t)}); });
  eng::Random::InitState(1234);
  // Whatever a test saves or reports lands in a folder of its own, never in the checkout the
  // tests run in; fixtures that need to know the folder set their own.
  dataFolder_ = std::make_unique<TempFolder>("test");
  previousDataPath_ = eng::Application::persistentDataPath;
  eng::Application::persistentDataPath = dataFolder_->string();
  world_ = std::make_unique<eng::World>();
}

void Harness::TearDown() {
  world_.reset();
  eng::Log::SetSink(std::move(previousSink_));
  eng::Application::persistentDataPath = previousDataPath_;
  dataFolder_.reset();
}

void Harness::Step(int n, float dt) {
  for (int i = 0; i < n; ++i) world_->Step(dt);
}

void Harness::Tap(eng::Vector2 p) {
  PressAt(p);
  Step();
  ReleaseAt(p);
  Step();
}

void Harness::KeyPress(eng::KeyCode k) {
  eng::Input::KeyDown(k);
  Step();
  eng::Input::KeyUp(k);
}

int Harness::CountLog(eng::LogLevel level, const std::string& containing) const {
  int n = 0;
  for (auto& l : log_)
    if (l.level == level && l.text.find(containing) != std::string::npos) ++n;
  return n;
}

int Harness::CountLogLines(eng::LogLevel level, const std::string& text) const {
  int n = 0;
  for (auto& l : log_)
    if (l.level == level && l.text == text) ++n;
  return n;
}

}  // namespace test
