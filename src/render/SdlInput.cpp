/*
 * Feeds engine::Input from SDL, one event at a time: Handle converts the event, then queues a
 * pointer, key, text or wheel event or sets an axis value. What is held (mouse buttons, fingers,
 * keys) is remembered between events, which lets Handle drop unmatched mouse and finger releases
 * and lets ReleaseAll undo what is still down. Pointer positions leave here in drawable pixels, so
 * SetScale has to run before the first pointer event and again after each resize.
 */
#include "render/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "render/KeyMap.h"

namespace render {

using engine::Input;
using engine::KeyCode;
using engine::PointerEvent;

namespace {
// The axes Handle sets from sticks and triggers. ReleaseAll and CloseController zero this list, so
// an axis added to Handle but not here would keep its last value after a focus loss or unplugging.
constexpr const char* kAxes[] = {"Steer", "Throttle", "Brake", "LookX", "LookY"};
}  // namespace

// The handles belong to SDL's controller subsystem, so this must run, or CloseControllers be
// called, before SDL shuts down. After an earlier call the map is empty and nothing is closed
// twice.
SdlInput::~SdlInput() { CloseControllers(); }

void SdlInput::CloseControllers() {
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
}

void SdlInput::SetScale(int windowW, int windowH, int pixelW, int pixelH) {
  // An 800-unit window with 1600 pixels gives 2, so a click at x 100 is reported at 200. A
  // zero-sized window falls back to 1 rather than dividing by zero.
  sx_ = windowW > 0 ? static_cast<float>(pixelW) / windowW : 1.0f;
  sy_ = windowH > 0 ? static_cast<float>(pixelH) / windowH : 1.0f;
  pixelW_ = std::max(1, pixelW);
  pixelH_ = std::max(1, pixelH);
}

int SdlInput::FingerPointer(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  // Ids 1, 2 and 3 down and 2 lifted: the next finger gets 2, and the others keep theirs. Without
  // `create`, an unknown finger yields -1.
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free id, so a lifted finger's id is reused by the next one.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

// Sends Cancel, not Up, for pointers. The cleared state also makes Handle ignore the real mouse or
// finger release that may follow.
void SdlInput::ReleaseAll() {
  if (mouseDown_) Input::QueuePointer({PointerEvent::Type::Cancel, 0, Input::mousePosition()});
  mouseDown_ = false;
  if (rightDown_) Input::QueuePointer({PointerEvent::Type::Cancel, kRightButtonPointer, rightAt_});
  rightDown_ = false;
  // Only ids are stored per finger, not positions, so the mouse position fills in.
  for (auto& [f, id] : fingers_) Input::QueuePointer({PointerEvent::Type::Cancel, id, Input::mousePosition()});
  fingers_.clear();
  for (int k : heldKeys_) Input::QueueKey(static_cast<KeyCode>(k), false);
  heldKeys_.clear();
  for (const char* axis : kAxes) Input::SetAxis(axis, 0.0f);
}

void SdlInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL counts opens of one device, so closing here drops just the extra reference and the stored
  // handle stays valid.
  if (controllers_.count(id)) {
    SDL_GameControllerClose(c);
    return;
  }
  controllers_[id] = c;
  const char* name = SDL_GameControllerName(c);
  engine::Log::Info(std::string("input: controller connected: ") + (name ? name : "unnamed"));
}

// Takes the instance id that keys the map, not the device index OpenController takes. The axes are
// shared, so they are zeroed even if another controller remains.
void SdlInput::CloseController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  // A pulled controller must not leave the throttle pressed.
  for (const char* axis : kAxes) Input::SetAxis(axis, 0.0f);
  engine::Log::Info("input: controller disconnected");
}

bool SdlInput::Handle(const SDL_Event& e) {
  // Keyboard and controller buttons share this path. A code is listed once however many sources
  // press it, and the first release removes it.
  auto key = [&](KeyCode k, bool down, engine::InputDevice from = engine::InputDevice::Keyboard) {
    if (k == KeyCode::None) return;
    Input::QueueKey(k, down, from);
    int code = static_cast<int>(k);
    auto it = std::find(heldKeys_.begin(), heldKeys_.end(), code);
    if (down && it == heldKeys_.end()) heldKeys_.push_back(code);
    if (!down && it != heldKeys_.end()) heldKeys_.erase(it);
  };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      key(KeyMap::FromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      Input::QueueText(e.text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events; the finger cases below handle those, so taking
      // both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_RIGHT) {
        if (down == rightDown_) return true;
        rightDown_ = down;
        // Pressed and let go where it went down: mouse motion is the left pointer's.
        if (down) rightAt_ = glm::vec2(e.button.x * sx_, e.button.y * sy_);
        Input::QueuePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, kRightButtonPointer, rightAt_});
        return true;
      }
      if (e.button.button != SDL_BUTTON_LEFT) return true;
      if (down == mouseDown_) return true;
      mouseDown_ = down;
      glm::vec2 p(e.button.x * sx_, e.button.y * sy_);
      Input::QueuePointer({down ? PointerEvent::Type::Down : PointerEvent::Type::Up, 0, p});
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float notches = static_cast<float>(e.wheel.y);
      Input::QueueWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::QueuePointer({PointerEvent::Type::Move, 0, glm::vec2(e.motion.x * sx_, e.motion.y * sy_)});
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions are fractions of the window.
      glm::vec2 p(e.tfinger.x * pixelW_, e.tfinger.y * pixelH_);
      int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      PointerEvent::Type t = e.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                             : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                      : PointerEvent::Type::Move;
      Input::QueuePointer({t, id, p});
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      key(KeyMap::FromControllerButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)),
          e.type == SDL_CONTROLLERBUTTONDOWN, engine::InputDevice::Controller);
      return true;
    case SDL_CONTROLLERAXISMOTION: {
      // The raw value reaches -32768, which gives slightly less than -1, hence the clamps below.
      float v = e.caxis.value / 32767.0f;
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
          Input::SetAxis("Steer", KeyMap::ApplyDeadZone(std::clamp(v, -1.0f, 1.0f), kStickDeadZone));
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
          Input::SetAxis("LookX", KeyMap::ApplyDeadZone(std::clamp(v, -1.0f, 1.0f), kStickDeadZone));
          break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
          // SDL's stick axes grow downwards; looking up is positive here.
          Input::SetAxis("LookY", KeyMap::ApplyDeadZone(std::clamp(-v, -1.0f, 1.0f), kStickDeadZone));
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
          Input::SetAxis("Throttle", KeyMap::ApplyDeadZone(std::clamp(v, 0.0f, 1.0f), kTriggerDeadZone));
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
          Input::SetAxis("Brake", KeyMap::ApplyDeadZone(std::clamp(v, 0.0f, 1.0f), kTriggerDeadZone));
          break;
        default:
          break;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace render
