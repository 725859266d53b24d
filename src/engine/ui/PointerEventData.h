#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

// What a UI handler learns about one pointer event. Positions are screen pixels with the origin
// at the bottom-left and y pointing up (the canvas convention), not the window's top-left pixels.
struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since this pointer's previous event
  glm::vec2 pressPosition{0.0f};  // where the pointer went down
  bool dragging = false;
  bool used = false;
  GameObject* pointerPress = nullptr;          // the object that took the press, if any
  GameObject* pointerCurrentRaycast = nullptr; // the top-most hit under the pointer now
  void Use() { used = true; }
};

}  // namespace engine
