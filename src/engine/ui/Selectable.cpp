/*
 * Works out whether a widget is usable and which tint follows. Presses count only while it is
 * usable. The link to a target graphic is stored on both sides, so it must change through
 * SetTargetGraphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool GroupsAllowInteraction(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      auto* ui = UIBehaviour::From(c.get());
      if (!ui || ui->uiRole() != UIBehaviour::Role::Group || !ui->enabled()) continue;
      auto* g = static_cast<CanvasGroup*>(ui);
      if (!g->interactable) return false;
      // Tested after this group's own flag, so a group that forbids interaction still wins even
      // when it ignores its parents.
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Clear the back link only if it is still ours, since another widget may have claimed the
  // graphic later.
  if (Graphic* old = target_.get(); old && old->tintedBy_ == this) old->tintedBy_.reset();
  target_ = graphic;
  if (graphic) graphic->tintedBy_ = this;
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

glm::vec4 Selectable::StateTint() const {
  if (!IsInteractable()) return colors.disabled;
  return isPressed() ? colors.pressed : colors.normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(PointerEventData&) {
  // A release can arrive uncounted: the widget was unusable at the press, or OnDisable zeroed the
  // count.
  if (pressCount_ > 0) --pressCount_;
}

}  // namespace engine
