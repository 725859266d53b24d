/*
 * Turns queued raw events into one steady picture of input per frame. Front-end calls append keys,
 * text, pointers and wheel turns to queues in one shared state; BeginFrame moves them into the
 * frame fields that the getters read, so answers from those queues hold still until the next
 * BeginFrame. Axes bypass the queues and change as soon as SetAxis is called. Nothing here locks,
 * so queueing and reading belong on one thread.
 */
#include "engine/Input.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {
// Count stands last in KeyCode, so it equals the number of keys before it and sizes the arrays
// that Index looks into.
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
struct InputState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  struct QueuedKey {
    KeyCode key;
    bool down;
    InputDevice from;
  };
  std::vector<QueuedKey> queuedKeys;
  std::vector<PointerEvent> queuedPointers;
  std::vector<PointerEvent> framePointers;
  std::string queuedText;
  float queuedWheel = 0.0f;
  float frameWheel = 0.0f;
  std::string frameText;
  std::map<std::string, float> axes;
  glm::vec2 mouse{0.0f};
  int width = 1920;
  int height = 1080;
  float dpi = 1.0f;
  InputDevice lastDevice = InputDevice::Pointer;
};
InputState& S() {
  static InputState s;
  return s;
}
size_t Index(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Index(key)]; }
bool Input::anyKeyDown() {
  for (bool d : S().down)
    if (d) return true;
  return false;
}

float Input::GetAxis(const std::string& name) {
  auto it = S().axes.find(name);
  return it == S().axes.end() ? 0.0f : it->second;
}
void Input::SetAxis(const std::string& name, float value) {
  S().axes[name] = value;
  // A stick returning to rest sends zero, which must not take the last-device mark from a key or
  // pointer used since.
  if (value != 0) S().lastDevice = InputDevice::Controller;
}
InputDevice Input::lastDevice() { return S().lastDevice; }
const std::string& Input::inputString() { return S().frameText; }

void Input::QueueKey(KeyCode key, bool down, InputDevice from) { S().queuedKeys.push_back({key, down, from}); }
void Input::QueueText(const std::string& utf8) { S().queuedText += utf8; }
void Input::QueuePointer(const PointerEvent& e) { S().queuedPointers.push_back(e); }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().framePointers; }
glm::vec2 Input::mousePosition() { return S().mouse; }
float Input::mouseWheel() { return S().frameWheel; }
void Input::QueueWheel(float notches) {
  // One NaN or infinity would spoil the sum of the whole frame.
  if (std::isfinite(notches)) S().queuedWheel += notches;
}

void Input::BeginFrame() {
  InputState& s = S();
  s.down.fill(false);
  s.up.fill(false);
  // A press and release queued for the same frame still count as a press this frame; the
  // release then lands in the next one, so GetKey is seen true at least once.
  std::vector<InputState::QueuedKey> carry;
  for (auto [key, isDown, from] : s.queuedKeys) {
    size_t i = Index(key);
    if (isDown) {
      // A repeated down for a key already held is not a new press, so GetKeyDown stays false for
      // it.
      if (!s.held[i]) s.down[i] = true;
      s.held[i] = true;
      s.lastDevice = from;
    } else if (s.down[i]) {
      carry.push_back({key, false, from});
    } else {
      // A release without a matching press raises no GetKeyUp.
      if (s.held[i]) s.up[i] = true;
      s.held[i] = false;
    }
  }
  // Carried releases go to the front of the emptied queue, ahead of whatever is queued before the
  // next frame.
  s.queuedKeys = std::move(carry);
  s.framePointers = std::move(s.queuedPointers);
  s.queuedPointers.clear();
  for (auto& p : s.framePointers) {
    // Follows every pointer, fingers included; events at (10,10) then (40,20) leave mousePosition
    // at (40,20).
    s.mouse = p.position;
    if (p.type == PointerEvent::Type::Down) s.lastDevice = InputDevice::Pointer;
  }
  s.frameWheel = s.queuedWheel;
  s.queuedWheel = 0.0f;
  s.frameText = std::move(s.queuedText);
  s.queuedText.clear();
}

void Input::Reset() {
  // The surface size and scale describe the window, not the player's input, so they outlive the
  // reset.
  int w = S().width, h = S().height;
  float dpi = S().dpi;
  S() = InputState{};
  S().width = w;
  S().height = h;
  S().dpi = dpi;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int width, int height) {
  // Sizes never drop below one pixel: SetSize(0, -5) gives 1 by 1.
  S().width = width > 0 ? width : 1;
  S().height = height > 0 ? height : 1;
}
float Screen::dpiScale() { return S().dpi; }
void Screen::SetDpiScale(float s) { S().dpi = s > 0 ? s : 1.0f; }

}  // namespace engine
