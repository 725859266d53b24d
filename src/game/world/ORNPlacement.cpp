/*
 * Puts one object at this marker, either by moving an existing one to the marker's world pose or
 * by copying a template in as the first child, which is the one deletion removes.
 */
#include "game/world/ORNPlacement.h"

namespace game {

void ORNPlacement::ShowObject() {
  visible = true;
  if (!r) return;
  r->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  if (applyScale) r->transform().SetLocalScale(transform().lossyScale());
}

void ORNPlacement::InstantiateObject() {
  // An existing child blocks a second copy, so repeated calls do not pile up objects.
  if (transform().childCount() > 0 || !rPrefab) return;
  engine::GameObject& copy = engine::Instantiate(rPrefab, &transform());
  copy.transform().SetLocalPosition(glm::vec3(0.0f));
  copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ORNPlacement::DeleteObject() {
  if (transform().childCount() == 0) return;
  engine::DestroyImmediate(transform().GetChild(0)->gameObject());
}

}  // namespace game
