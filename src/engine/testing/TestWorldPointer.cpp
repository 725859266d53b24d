#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

// The pointer half of the test harness: fingers aimed at UI objects by path, sent through Input
// and the event system exactly like the front end's touches.
namespace engine::testing {
namespace {
bool OnScreen(glm::vec2 window) {
  return window.x >= 0.0f && window.y >= 0.0f && window.x < static_cast<float>(Screen::width()) &&
         window.y < static_cast<float>(Screen::height());
}

// The object's centre in window pixels and its canvas scale; false (with a log line saying why)
// when the object is missing or not showing on screen.
bool Aim(std::string_view path, glm::vec2& centre, float& scale) {
  GameObject* go = GameObject::Find(path);
  if (!go) {
    Log::Warning("test pointer: no object at '" + std::string(path) + "'");
    return false;
  }
  if (!UI::WindowCenter(*go, centre) || !OnScreen(centre)) {
    Log::Warning("test pointer: '" + std::string(path) + "' is not showing");
    return false;
  }
  Canvas* canvas = Canvas::RootOf(*go);
  scale = canvas ? canvas->scaleFactor() : 1.0f;
  return true;
}

// Canvas units (y up) to window pixels (y down).
glm::vec2 WindowDelta(glm::vec2 canvasDelta, float scale) { return {canvasDelta.x * scale, -canvasDelta.y * scale}; }

void Queue(PointerEvent::Type type, int pointerId, glm::vec2 window) {
  Input::QueuePointer(PointerEvent{type, pointerId, window});
}
}  // namespace

bool TestWorld::Tap(std::string_view path) {
  glm::vec2 centre;
  float scale;
  if (!Aim(path, centre, scale)) return false;
  // A finger of its own, so a tap never ends a press a test is holding.
  int id = 0;
  while (EventSystem::Get().IsPointerDown(id)) ++id;
  Queue(PointerEvent::Type::Down, id, centre);
  RunFrames(1);
  Queue(PointerEvent::Type::Up, id, centre);
  RunFrames(1);
  return true;
}

bool TestWorld::PointerDown(std::string_view path, glm::vec2 offset, int pointerId) {
  glm::vec2 centre;
  float scale;
  if (!Aim(path, centre, scale)) return false;
  glm::vec2 at = centre + WindowDelta(offset, scale);
  if (!OnScreen(at)) return false;
  Queue(PointerEvent::Type::Down, pointerId, at);
  dragPosition_ = at;
  RunFrames(1);
  return true;
}

bool TestWorld::Drag(std::string_view path, glm::vec2 delta, int pointerId) {
  glm::vec2 centre;
  float scale;
  if (!Aim(path, centre, scale)) return false;
  glm::vec2 now;
  if (!EventSystem::Get().PointerPosition(pointerId, now)) {
    Log::Warning("test pointer: Drag without PointerDown on pointer " + std::to_string(pointerId));
    return false;
  }
  dragPosition_ = UI::ScreenToWindow(now) + WindowDelta(delta, scale);
  Queue(PointerEvent::Type::Move, pointerId, dragPosition_);
  RunFrames(1);
  return true;
}

bool TestWorld::EndDrag(std::string_view path, int pointerId) {
  glm::vec2 centre;
  float scale;
  bool showing = Aim(path, centre, scale);
  glm::vec2 now;
  // The finger lifts even when the object went away meanwhile, so no press is left hanging.
  if (!EventSystem::Get().PointerPosition(pointerId, now)) return false;
  Queue(PointerEvent::Type::Up, pointerId, UI::ScreenToWindow(now));
  RunFrames(1);
  return showing;
}

}  // namespace engine::testing
