#include "engine/ui/UI.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDrawCollector.h"
#include "engine/ui/UIWalker.h"

namespace engine {

UIDrawList UI::Collect() {
  UIDrawList list;
  Collect(list);
  return list;
}

void UI::Collect(UIDrawList& out) {
  UIDrawCollector collector(out);
  UIWalker::Walk(collector);
}

GameObject* UI::HitTest(glm::vec2 windowPixel) { return EventSystem::Raycast(WindowToScreen(windowPixel)); }

bool UI::IsShowing(const GameObject& go) { return UIWalker::IsShowing(go); }

bool UI::WindowCenter(const GameObject& go, glm::vec2& windowPixel) {
  if (!IsShowing(go)) return false;
  UIRect r = UIWalker::RectOf(go);
  if (r.hidden) return false;
  windowPixel = ScreenToWindow(r.ScreenCenter());
  return true;
}

glm::vec2 UI::ScreenToWindow(glm::vec2 screen) { return {screen.x, static_cast<float>(Screen::height()) - screen.y}; }
glm::vec2 UI::WindowToScreen(glm::vec2 window) { return {window.x, static_cast<float>(Screen::height()) - window.y}; }

}  // namespace engine
