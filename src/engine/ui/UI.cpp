/*
 * Answers whole-UI questions by handing them to the walker, the draw collector and the event
 * system. Window pixels count y from the top and screen pixels from the bottom, so positions are
 * flipped on the way in or out.
 */
#include "engine/ui/UI.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIDrawCollector.h"
#include "engine/ui/UIWalker.h"

namespace engine {

UIDrawList UI::Collect() {
  UIDrawList list;
  Collect(list);
  return list;
}

void UI::Collect(UIDrawList& out) {
  // The collector trims the list in its destructor, so `out` is complete only once this function
  // returns.
  UIDrawCollector collector(out);
  UIWalker::Walk(collector);
}

GameObject* UI::HitTest(glm::vec2 windowPixel) { return EventSystem::Raycast(WindowToScreen(windowPixel)); }

bool UI::IsShowing(const GameObject& go) { return UIWalker::IsShowing(go); }

bool UI::WindowCenter(const GameObject& go, glm::vec2& windowPixel) {
  if (!IsShowing(go)) return false;
  UIRect r = UIWalker::RectOf(go);
  if (r.hidden) return false;
  glm::vec2 centre = r.ScreenCenter();
  // A row scrolled out of its view is not there for a finger either.
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    // Starts at the parent because a mask clips what is below it, not its own node. Passing each
    // mask in turn equals lying inside their intersection.
    const GameObject& above = t->gameObject();
    if (auto* mask = above.GetComponent<Mask>(); mask && mask->enabled()) {
      glm::vec4 b = UIWalker::RectOf(above).ScreenBounds();
      if (centre.x < b.x || centre.x > b.z || centre.y < b.y || centre.y > b.w) return false;
    }
  }
  windowPixel = ScreenToWindow(centre);
  return true;
}

// The flip is its own inverse: at height 600, y 100 becomes 500 and back.
glm::vec2 UI::ScreenToWindow(glm::vec2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }
glm::vec2 UI::WindowToScreen(glm::vec2 window) { return {window.x, static_cast<float>(Screen::height()) - window.y}; }

}  // namespace engine
