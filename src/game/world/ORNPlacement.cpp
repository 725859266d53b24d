/*
 * Places a bound object at the marker's position, or keeps a template copy as the marker's child.
 * The two uses are independent of each other.
 */
#include "game/world/ORNPlacement.h"

#include <utility>

namespace game {

void ORNPlacement::Bind(Parts parts) { parts_ = std::move(parts); }

void ORNPlacement::ShowObject() {
  // Set even when no object is bound.
  visible_ = true;
  if (!parts_.object) return;
  parts_.object->transform().SetPositionAndRotation(transform().position(), transform().rotation());
  if (def_.applyScale) parts_.object->transform().SetLocalScale(transform().lossyScale());
}

void ORNPlacement::InstantiateObject() {
  // An existing child of any kind blocks the copy, so repeated calls do not pile up duplicates.
  if (transform().childCount() > 0 || !parts_.copyTemplate) return;
  engine::GameObject& copy = engine::Instantiate(parts_.copyTemplate, &transform());
  copy.transform().SetLocalPosition(glm::vec3(0.0f));
  copy.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void ORNPlacement::DeleteObject() {
  if (transform().childCount() == 0) return;
  // Only the first child goes, and at once, so InstantiateObject can follow directly if it was the
  // only one.
  engine::DestroyImmediate(transform().GetChild(0)->gameObject());
}

}  // namespace game
