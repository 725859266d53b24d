/*
 * Checks the tables that turn SDL scancodes and controller buttons into engine keys, and the dead
 * zone applied to analogue input. The calls are static and keep no state between cases, so each
 * table row stands alone.
 */
#include <gtest/gtest.h>

#include "render/KeyMap.h"

using engine::KeyCode;
using render::KeyMap;

TEST(KeyMap, ScancodesAndButtonsMapToTheLayout) {
  struct Case {
    SDL_Scancode code;
    KeyCode key;
  };
  // Several scancodes may share a key, as Escape and AC_BACK do; one without a mapping, such as
  // Caps Lock, gives None.
  for (Case c : {Case{SDL_SCANCODE_A, KeyCode::A}, Case{SDL_SCANCODE_Z, KeyCode::Z}, Case{SDL_SCANCODE_1, KeyCode::Alpha1},
                 Case{SDL_SCANCODE_9, KeyCode::Alpha9}, Case{SDL_SCANCODE_0, KeyCode::Alpha0},
                 Case{SDL_SCANCODE_F12, KeyCode::F12}, Case{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                 Case{SDL_SCANCODE_AC_BACK, KeyCode::Escape}, Case{SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                 Case{SDL_SCANCODE_LEFT, KeyCode::Left}, Case{SDL_SCANCODE_SPACE, KeyCode::Space},
                 Case{SDL_SCANCODE_CAPSLOCK, KeyCode::None}})
    EXPECT_EQ(KeyMap::FromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);

  // Every controller button lands on a distinct key.
  std::vector<KeyCode> seen;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    KeyCode k = KeyMap::FromControllerButton(static_cast<SDL_GameControllerButton>(b));
    // Unmapped buttons all give None, which must not count as a duplicate.
    if (k == KeyCode::None) continue;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), k), 0) << "button " << b;
    seen.push_back(k);
  }
  EXPECT_EQ(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_START), KeyCode::Escape);
  EXPECT_EQ(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_A), KeyCode::Space);
  EXPECT_EQ(KeyMap::FromControllerButton(SDL_CONTROLLER_BUTTON_BACK), KeyCode::Backspace) << "reset to road";
}

TEST(KeyMap, DeadZoneZeroesSmallInputAndStillReachesFullScale) {
  struct Case {
    float in, out;
  };
  // Past the zone the rest is stretched back to 0..1, keeping the sign: (0.575 - 0.15) / (1 -
  // 0.15) = 0.5.
  for (Case c : {Case{0.0f, 0.0f}, Case{0.1f, 0.0f}, Case{-0.15f, 0.0f}, Case{0.575f, 0.5f}, Case{-0.575f, -0.5f},
                 Case{1.0f, 1.0f}, Case{-1.0f, -1.0f}})
    EXPECT_NEAR(KeyMap::ApplyDeadZone(c.in, 0.15f), c.out, 1e-5f) << c.in;
  // A zone of 1 leaves no range to stretch (1 - 1 = 0), so the result must be plain zero.
  EXPECT_EQ(KeyMap::ApplyDeadZone(0.9f, 1.0f), 0.0f);
}
