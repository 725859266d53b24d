#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// The keys read best as a table.
// clang-format off
enum class KeyCode {
  None, Escape, Return, Space, Backspace, Tab, Up, Down, Left, Right,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, Delete, Home, End,
  PageUp, PageDown, Count
};
// clang-format on

// One finger or the mouse. Positions are in window pixels, origin top-left.
struct PointerEvent {
  enum class Type { Down, Move, Up, Cancel };
  Type type;
  int pointerId;
  glm::vec2 position;
};

// What the player last pressed with: a finger or the mouse on the screen, a key, or a controller
// (its buttons arrive as the keys of the same action, so only the front end can tell them apart).
enum class InputDevice { Pointer, Keyboard, Controller };

// Keyboard, axes and pointer input for the frame. The front end (or a test) queues raw events;
// the engine applies them at the start of the frame, so GetKeyDown is true for exactly one frame.
class Input {
 public:
  // The pointer id of the mouse's right button (the left one is pointer 0, fingers count from 1).
  static constexpr int kRightButtonPointer = 100;

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  // Analog axes fed by the front end (game controllers): "Steer" −1..1, "Throttle" 0..1, "Brake" 0..1,
  // and the right stick's "LookX" and "LookY" −1..1 (right and up positive).
  static float GetAxis(const std::string& name);
  // A non-zero value counts as the controller being used.
  static void SetAxis(const std::string& name, float value);
  // The device of the latest press (a key or button down, a pointer down, a moved stick or
  // trigger) up to this frame; Pointer before any.
  static InputDevice lastDevice();
  // Text typed this frame (for focused input fields).
  static const std::string& inputString();

  // Event sources.
  static void QueueKey(KeyCode key, bool down, InputDevice from = InputDevice::Keyboard);
  static void QueueText(const std::string& utf8);
  static void QueuePointer(const PointerEvent& e);
  // Pointer events of this frame, in order (read by the UI event system).
  static const std::vector<PointerEvent>& pointerEvents();
  static glm::vec2 mousePosition();
  // Notches the mouse wheel turned this frame, away from the player positive.
  static float mouseWheel();
  static void QueueWheel(float notches);

  static void BeginFrame();  // called by the engine
  static void Reset();
};

// Size of the drawing surface in pixels; headless runs use 1920×1080 unless told otherwise.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
  static float dpiScale();
  static void SetDpiScale(float s);
};

}  // namespace engine
