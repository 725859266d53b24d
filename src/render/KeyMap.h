#pragma once
#include <SDL.h>

#include "engine/Input.h"

namespace render {

// Translation of SDL keys and controller buttons into the engine's key codes. Controller buttons
// map onto the keyboard layout (KeyLayout.md), so the game's controls need to read keys only.
class KeyMap {
 public:
  static engine::KeyCode FromScancode(SDL_Scancode code);
  static engine::KeyCode FromControllerButton(SDL_GameControllerButton button);
  // Dead zone applied to a stick axis in −1..1: inside it 0, outside rescaled to reach ±1.
  static float ApplyDeadZone(float value, float deadZone);
};

}  // namespace render
