/*
 * Translates SDL scancodes and controller buttons into engine key codes and shapes stick axes. The
 * functions are stateless and independent of one another; input without a counterpart becomes
 * `KeyCode::None`, so callers can pass in whatever SDL reports.
 */
#include "render/KeyMap.h"

#include <cmath>

namespace render {

using engine::KeyCode;

// Scancodes name physical positions by the US layout, not printed letters: on a French keyboard
// the key marked A arrives as SDL_SCANCODE_Q. Controls therefore keep their place on the keyboard
// whatever the layout.
KeyCode KeyMap::FromScancode(SDL_Scancode c) {
  // The offset is carried over, so C, two after A, becomes `KeyCode::A` + 2. This needs the
  // engine's letters to be consecutive and in the same order, as the digit and function key ranges
  // below do for theirs.
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - SDL_SCANCODE_A));
  // SDL orders digits 1…9 then 0.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (c - SDL_SCANCODE_1));
  // SDL numbers F13 and up elsewhere, so they fall through to None.
  if (c >= SDL_SCANCODE_F1 && c <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (c - SDL_SCANCODE_F1));
  switch (c) {
    // SDL places 0 after 9, outside the range handled above, so it needs its own case.
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDL_SCANCODE_RETURN: return KeyCode::Return;
    // Both Enter keys give the same code, so the game cannot tell them apart.
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_UP: return KeyCode::Up;
    case SDL_SCANCODE_DOWN: return KeyCode::Down;
    case SDL_SCANCODE_LEFT: return KeyCode::Left;
    case SDL_SCANCODE_RIGHT: return KeyCode::Right;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    default: return KeyCode::None;
  }
}

// Several buttons share a code with a keyboard key, so a change here must follow the key's meaning
// in the game.
KeyCode KeyMap::FromControllerButton(SDL_GameControllerButton b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;           // handbrake
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::H;               // horn
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::E;               // engine on/off
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::V;               // camera view
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::Z;    // left indicator
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::C;   // right indicator
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::K;       // wipers
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::X;      // hazard lights
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::F;         // gear: drive
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::R;       // gear: reverse
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::N;       // gear: neutral
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::L;      // headlights
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::Escape;      // pause / back
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Backspace;    // reset to road when stuck
    case SDL_CONTROLLER_BUTTON_GUIDE: return KeyCode::Return;
    // Takes in SDL's invalid button as well as extras such as paddles.
    default: return KeyCode::None;
  }
}

// Rescaling makes the output start from 0 at the zone's edge instead of jumping. With a dead zone
// of 0.2, an axis at -0.6 gives (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5.
float KeyMap::ApplyDeadZone(float v, float dz) {
  float a = std::fabs(v);
  // The second test also keeps the division below from dividing by zero when `dz` is 1.
  if (a <= dz || dz >= 1.0f) return 0.0f;
  float scaled = std::fmin(1.0f, (a - dz) / (1.0f - dz));
  return v < 0 ? -scaled : scaled;
}

}  // namespace render
