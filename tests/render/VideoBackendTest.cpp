// The display backend's side of input: SDL's window events become pointer and key events
// in our screen convention (pixels from the bottom left).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/app/SdlVideo.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/Harness.h"

using namespace eng;

namespace {

using VideoBackendInput = test::Harness;

void PushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_F(VideoBackendInput, APressNearTheTopOfTheWindowIsNearTheTopOfTheScreen) {
  AppOptions o;
  o.width = 200;
  o.height = 300;
  auto video = CreateSdlVideo(RunMode::Offscreen, o);
  ASSERT_TRUE(video);
  EXPECT_EQ(video->mode(), RunMode::Offscreen);
  EXPECT_EQ(Screen::width, 200);
  EXPECT_EQ(Screen::height, 300);
  InputSystem& input = world().GetSystem<InputSystem>();
  PushMouse(SDL_MOUSEBUTTONDOWN, 20, 10);  // SDL counts from the top left
  ASSERT_TRUE(video->PumpEvents(input));
  input.ReadInput();
  EXPECT_TRUE(input.buttonDown);
  EXPECT_NEAR(input.pointer.x, 20.0f, 0.01f);
  EXPECT_NEAR(input.pointer.y, 300.0f - 10.5f, 0.01f);
  PushMouse(SDL_MOUSEBUTTONUP, 20, 290);
  video->PumpEvents(input);
  input.ReadInput();
  EXPECT_TRUE(input.buttonUp);
  EXPECT_NEAR(input.pointer.y, 9.5f, 0.01f);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(video->PumpEvents(input));
}

}  // namespace
