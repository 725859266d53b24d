#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Component;
class GameObject;
class PointerHandler;

// Turns the frame's pointer events into widget events, in the input phase of the frame. Each
// press hit-tests every shown canvas (top-most wins: highest sort order, then the last drawn);
// the pressed object keeps that finger until it lifts, so several fingers work at once (the
// steering wheel and a pedal). A click is a press and a release over the same widget with no
// drag in between that went elsewhere; a drag goes to the object it began on, once the finger
// has moved past the drag threshold. It also holds the keyboard focus (the selected input field).
// Registered with the world by the first Canvas, or explicitly with Ensure().
class EventSystem : public EngineSystem {
 public:
  static EventSystem& Get();
  static void Ensure() { Get(); }

  float pixelDragThreshold = 10.0f;  // times Screen::dpiScale()

  // The top-most raycast target under a point in screen pixels (origin bottom-left), or null.
  static GameObject* Raycast(glm::vec2 screen);
  // Where a pointer that is down is now (screen pixels, origin bottom-left); false if it is up.
  bool PointerPosition(int pointerId, glm::vec2& screen) const;
  bool IsPointerDown(int pointerId) const;
  // True while any pointer is held on a UI object (game code can ignore such touches).
  bool IsPointerOverUI(int pointerId) const;

  PointerHandler* selected() const;
  void SetSelected(PointerHandler* handler);

  void OnInput() override;
  void OnWorldReset() override;

 private:
  EventSystem() = default;
  struct Pointer {
    int id = 0;
    bool down = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    Ref<GameObject> hit;
    Ref<Component> press;
    Ref<Component> drag;
    bool dragging = false;
    bool eligibleForClick = false;
  };
  Pointer& PointerFor(int id);
  void Press(Pointer& p);
  void Move(Pointer& p, glm::vec2 to);
  void Release(Pointer& p, bool cancelled);
  PointerEventData DataFor(const Pointer& p, glm::vec2 delta) const;

  std::vector<Pointer> pointers_;
  Ref<Component> selected_;
};

}  // namespace engine
