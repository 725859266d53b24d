#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Small builders for UI trees in tests: rectangles by size and position from the parent's centre.
namespace uikit {

inline engine::GameObject& Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  return go;
}

inline engine::GameObject& Rect(const std::string& name, engine::GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent.transform());
  auto& rt = engine::RectTransform::Of(go);
  rt.sizeDelta = size;
  rt.anchoredPosition = pos;
  return go;
}

inline engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
  engine::GameObject& go = Rect(name, parent, size, pos);
  go.AddComponent<engine::Image>();
  return go;
}

inline engine::Button& Button(const std::string& name, engine::GameObject& parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
  engine::GameObject& go = Panel(name, parent, size, pos);
  return go.AddComponent<engine::Button>();
}

// Restores the headless screen size after a test that changes it.
struct ScreenGuard {
  ~ScreenGuard() { engine::Screen::SetSize(1920, 1080); }
};

}  // namespace uikit
