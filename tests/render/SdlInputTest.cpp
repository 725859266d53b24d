#include <gtest/gtest.h>

#include <vector>

#include "engine/Input.h"
#include "render/SdlInput.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using render::SdlInput;

SDL_Event Button(Uint8 button, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// The events queued since the last frame, as the next frame sees them.
std::vector<PointerEvent> Events() {
  Input::BeginFrame();
  return Input::pointerEvents();
}

// A mouse player holds the pedal with the right button while the left one steers: the right
// button is its own pointer, pinned where it went down, and let go on its release or focus loss.
TEST(SdlInput, RightButtonIsASecondPointerHeldWhereItWentDown) {
  Events();
  SdlInput in;
  in.Handle(Button(SDL_BUTTON_RIGHT, true, 1200, 600));
  in.Handle(Button(SDL_BUTTON_LEFT, true, 100, 650));
  in.Handle(Motion(300, 640));
  in.Handle(Button(SDL_BUTTON_RIGHT, true, 1200, 600));  // a repeated press changes nothing
  std::vector<PointerEvent> e = Events();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(e[0].pointerId, SdlInput::kRightButtonPointer);
  EXPECT_EQ(e[0].position, glm::vec2(1200, 600));
  EXPECT_EQ(e[1].type, PointerEvent::Type::Down);
  EXPECT_EQ(e[1].pointerId, 0);
  EXPECT_EQ(e[2].type, PointerEvent::Type::Move);
  EXPECT_EQ(e[2].pointerId, 0) << "motion steers with the left pointer only";

  // Let go away from where it went down: still released on the control it held.
  in.Handle(Button(SDL_BUTTON_RIGHT, false, 400, 100));
  e = Events();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].type, PointerEvent::Type::Up);
  EXPECT_EQ(e[0].pointerId, SdlInput::kRightButtonPointer);
  EXPECT_EQ(e[0].position, glm::vec2(1200, 600));

  // Held when the window loses focus: cancelled with the left button.
  in.Handle(Button(SDL_BUTTON_RIGHT, true, 1200, 600));
  Events();
  in.ReleaseAll();
  e = Events();
  ASSERT_EQ(e.size(), 2u);
  for (const PointerEvent& p : e) EXPECT_EQ(p.type, PointerEvent::Type::Cancel);
  EXPECT_EQ(e[1].pointerId, SdlInput::kRightButtonPointer);
  in.Handle(Button(SDL_BUTTON_MIDDLE, true, 10, 10));
  EXPECT_TRUE(Events().empty()) << "the middle button is no pointer";
}

}  // namespace
