/*
 * Walks the tree under the given root, gathers the objects named in kPlated, and gives them a
 * light tint and a dark rounded sibling drawn behind.
 */
#include "game/hud/ControlPlates.h"

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr glm::vec4 kPlate{0.04f, 0.05f, 0.07f, 0.82f};
constexpr glm::vec4 kFace{0.95f, 0.96f, 0.98f, 0.95f};
const char* const kPlated[] = {"btnLeft", "btnRight", "btnBrake", "btnGas"};

void Collect(engine::Transform& t, std::vector<engine::GameObject*>& out) {
  for (const char* name : kPlated)
    if (t.gameObject().name() == name) out.push_back(&t.gameObject());
  for (engine::Transform* child : t.children()) Collect(*child, out);
}

}  // namespace

// Each call adds new plates without looking for earlier ones, so it belongs once per tree.
int ControlPlates::Apply(engine::Transform& controlsRoot) {
  std::vector<engine::GameObject*> controls;
  // Gathering first and creating plates afterwards keeps the child lists from changing while
  // Collect walks them.
  Collect(controlsRoot, controls);
  for (engine::GameObject* go : controls) {
    auto* image = go->GetComponent<engine::Image>();
    engine::Transform* parent = go->transform().parent();
    if (!image || !parent) continue;
    image->color = kFace;
    auto& control = engine::RectTransform::Of(*go);
    auto& plateGo = engine::GameObject::Create(go->name() + "Plate", parent);
    auto& plate = engine::RectTransform::Of(plateGo);
    // Sharing anchors, pivot and position makes the plate follow its control when the parent is
    // resized.
    plate.anchorMin = control.anchorMin;
    plate.anchorMax = control.anchorMax;
    plate.pivot = control.pivot;
    plate.anchoredPosition = control.anchoredPosition;
    // The margin counts twice per axis, once for each side: a sizeDelta of 100 by 100 becomes 120
    // by 120, even all round when the pivot is central.
    plate.sizeDelta = control.sizeDelta + glm::vec2(2.0f * kMargin);
    auto& back = plateGo.AddComponent<engine::Image>();
    back.color = kPlate;
    back.sprite = "rounded";
    // Never takes a press from the control it sits under.
    back.raycastTarget = false;
    // Drawn just before the control, so under it.
    plateGo.transform().SetSiblingIndex(go->transform().GetSiblingIndex());
  }
  return static_cast<int>(controls.size());
}

}  // namespace game
