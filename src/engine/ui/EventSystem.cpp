/*
 * Turns queued pointer events into calls on the PointerHandler components beneath them. OnInput
 * finds the record of each pointer and runs Press, Move or Release on it. Press raycasts and fixes
 * which components receive the press and the drag, and the later steps reuse that choice. Handlers
 * run in the middle of these steps and can change the state, so targets are read again from the
 * record after callbacks.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIWalker.h"

namespace engine {
namespace {
PointerHandler* H(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// The nearest enabled component from `hit` up to its canvas that takes `kind`.
Component* FindHandler(GameObject* hit, unsigned kind) {
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      // Components that do not take this kind are passed over, so a button can get the press while
      // a scroll view above it gets the drag.
      if (h && c->isActiveAndEnabled() && (h->handledPointerEvents() & kind)) return c.get();
    }
  }
  return nullptr;
}

// Finds the topmost object under a point during one UI walk. The first enabled raycast target on a
// node settles that node, and a miss leaves the earlier hit in place.
class Raycaster : public UIWalker::Visitor {
 public:
  explicit Raycaster(glm::vec2 point) : point_(point) {}
  GameObject* hit = nullptr;
  void Visit(GameObject& go, const UIWalkState& st, const UINodeParts& parts) override {
    if (!st.blocksRaycasts) return;
    if (st.clipped && (point_.x < st.clip.x || point_.x > st.clip.z || point_.y < st.clip.y || point_.y > st.clip.w)) return;
    for (int i = 0; i < parts.count; ++i) {
      if (parts.ui[i]->uiRole() != UIBehaviour::Role::Graphic) continue;
      auto* g = static_cast<Graphic*>(parts.ui[i]);
      if (g->enabled() && g->raycastTarget) {
        if (st.rect.Contains(point_)) hit = &go;  // later nodes are drawn on top: the last one wins
        return;
      }
    }
  }

 private:
  glm::vec2 point_;
};
}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem* system = [] {
    auto* s = new EventSystem();  // lives as long as the world, which is never torn down
    World::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

GameObject* EventSystem::Raycast(glm::vec2 screen) {
  Raycaster r(screen);
  UIWalker::Walk(r);
  return r.hit;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

bool EventSystem::PointerPosition(int pointerId, glm::vec2& screen) const {
  for (auto& p : pointers_) {
    if (p.id == pointerId && p.down) {
      screen = p.position;
      return true;
    }
  }
  return false;
}

bool EventSystem::IsPointerDown(int pointerId) const {
  glm::vec2 unused;
  return PointerPosition(pointerId, unused);
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  // This reports what the press landed on, not what lies under the pointer now.
  for (auto& p : pointers_)
    if (p.id == pointerId && p.down) return static_cast<bool>(p.hit);
  return false;
}

PointerHandler* EventSystem::selected() const { return H(selected_.get()); }

void EventSystem::SetSelected(PointerHandler* handler) {
  Component* c = handler ? dynamic_cast<Component*>(handler) : nullptr;
  if (selected_.get() == c) return;
  PointerHandler* old = selected();
  // The selection changes before the callbacks run, so OnDeselect already sees the new one. If
  // OnDeselect moves the selection again, the check below skips the outdated OnSelect.
  selected_ = c;
  if (old) old->OnDeselect();
  if (handler && selected_.get() == c) handler->OnSelect();
}

PointerEventData EventSystem::DataFor(const Pointer& p, glm::vec2 delta) const {
  PointerEventData d;
  d.pointerId = p.id;
  d.position = p.position;
  d.delta = delta;
  d.pressPosition = p.pressPosition;
  d.dragging = p.dragging;
  Component* press = p.press.get();
  d.pointerPress = press ? &press->gameObject() : nullptr;
  d.pointerCurrentRaycast = p.hit.get();
  return d;
}

void EventSystem::Press(Pointer& p) {
  p.down = true;
  p.pressPosition = p.position;
  p.dragging = false;
  p.eligibleForClick = true;
  GameObject* hit = Raycast(p.position);
  p.hit = hit;
  // The whole chain is searched for a Down handler first, so an outer one beats an inner component
  // that takes only clicks.
  Component* press = FindHandler(hit, PointerHandler::Down);
  if (!press) press = FindHandler(hit, PointerHandler::Click);
  p.press = press;
  p.drag = FindHandler(hit, PointerHandler::Drag);
  // A press anywhere but on a focusable widget ends the current edit.
  Component* focus = press && H(press)->takesFocus() ? press : nullptr;
  SetSelected(H(focus));
  // Read again because SetSelected ran callbacks. A component found through Click alone gets no
  // OnPointerDown.
  if (Component* c = p.press.get(); c && (H(c)->handledPointerEvents() & PointerHandler::Down)) {
    PointerEventData d = DataFor(p, {0.0f, 0.0f});
    H(c)->OnPointerDown(d);
  }
}

void EventSystem::Move(Pointer& p, glm::vec2 to) {
  glm::vec2 delta = to - p.position;
  p.position = to;
  // The position is stored even when nothing is pressed, but a move of zero length raises no drag.
  if (!p.down || delta == glm::vec2(0.0f)) return;
  Component* drag = p.drag.get();
  if (!drag) return;
  if (!p.dragging) {
    float threshold = H(drag)->usesDragThreshold() ? pixelDragThreshold * Screen::dpiScale() : 0.0f;
    // Distance is measured from the press position, so slow movement adds up. With a threshold of
    // 10 and a DPI scale of 2, the finger must travel 20 pixels.
    if (glm::length(to - p.pressPosition) < threshold) return;
    p.dragging = true;
    PointerEventData d = DataFor(p, delta);
    H(drag)->OnBeginDrag(d);
    // The drag belongs to someone else (a scroll view under a button): the press is over.
    if (Component* press = p.press.get(); press && press != drag) {
      PointerEventData up = DataFor(p, delta);
      H(press)->OnPointerUp(up);
      // Dropping the press rules out a later click. When press and drag are the same component, it
      // stays eligible.
      p.press.reset();
      p.eligibleForClick = false;
    }
  }
  // The move that starts a drag also delivers OnDrag, provided the target still exists after the
  // callbacks above.
  if (Component* c = p.drag.get()) {
    PointerEventData d = DataFor(p, delta);
    H(c)->OnDrag(d);
  }
}

void EventSystem::Release(Pointer& p, bool cancelled) {
  if (!p.down) return;
  // The data is taken before the flags are cleared, so OnEndDrag still sees dragging as it was.
  PointerEventData d = DataFor(p, {0.0f, 0.0f});
  Component* press = p.press.get();
  if (press) H(press)->OnPointerUp(d);
  if (!cancelled && p.eligibleForClick && (press = p.press.get())) {
    GameObject* over = Raycast(p.position);
    d.pointerCurrentRaycast = over;
    // The search climbs from the object now under the pointer, so releasing over a label inside
    // the button still clicks it.
    if (FindHandler(over, PointerHandler::Click) == press) H(press)->OnPointerClick(d);
  }
  if (Component* drag = p.drag.get(); drag && p.dragging) H(drag)->OnEndDrag(d);
  // State is cleared only after the callbacks, so handlers still find the pointer down while they
  // run.
  p.down = false;
  p.dragging = false;
  p.hit.reset();
  p.press.reset();
  p.drag.reset();
}

void EventSystem::OnInput() {
  const int height = Screen::height();
  for (const PointerEvent& e : Input::pointerEvents()) {
    // Input has y running down and the UI has it running up: on a screen 1080 high, 100 becomes
    // 980.
    glm::vec2 pos{e.position.x, static_cast<float>(height) - e.position.y};
    switch (e.type) {
      case PointerEvent::Type::Down: {
        Pointer& p = PointerFor(e.pointerId);
        Release(p, true);  // a lost release: end the old press quietly
        p.position = pos;
        Press(PointerFor(e.pointerId));
        break;
      }
      case PointerEvent::Type::Move:
        Move(PointerFor(e.pointerId), pos);
        break;
      case PointerEvent::Type::Up:
        // The final position is applied first, so the release is tested there and a swipe can
        // still become a drag.
        Move(PointerFor(e.pointerId), pos);
        Release(PointerFor(e.pointerId), false);
        break;
      case PointerEvent::Type::Cancel:
        // A cancelled press still gets OnPointerUp, and OnEndDrag if it was dragging, but no
        // click.
        Release(PointerFor(e.pointerId), true);
        break;
    }
  }
  // Records are dropped only after the whole queue, including those added by moves without a
  // press.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
}

void EventSystem::OnWorldReset() {
  // Presses and selection are forgotten without calling any handler.
  pointers_.clear();
  selected_.reset();
}

}  // namespace engine
