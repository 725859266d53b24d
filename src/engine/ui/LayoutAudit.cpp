#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ReservedArea.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIWalker.h"

namespace engine {

namespace {

constexpr int kNoHandler = -2;
constexpr int kOtherHandler = -1;  // a scroll view or the like: it takes the touch, but is no control
constexpr int kSamples = 5;        // per side of an element, when looking for where a finger reaches it

// Strictly above: IsChildOf also counts the object itself.
bool IsAncestor(const GameObject& above, const GameObject& below) {
  return &above != &below && below.transform().IsChildOf(above.transform());
}

glm::vec4 Intersect(glm::vec4 a, glm::vec4 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Collects, in draw order, every graphic a finger can land on (with the control that takes the
// touch) and every control that shows.
class Collector : public UIWalker::Visitor {
 public:
  struct Target {
    UIRect rect;
    bool clipped;
    glm::vec4 clip;
    int owner;
  };
  std::vector<Target> targets;
  std::vector<const GameObject*> elements;
  std::vector<glm::vec4> bounds;
  // Reserved areas that show, and their screen bounds.
  std::vector<const GameObject*> reserved;
  std::vector<glm::vec4> reservedBounds;

  void Visit(GameObject& go, const UIWalkState& st, const UINodeParts& parts) override {
    // A reserved area does not hide what is under it from the audit: a finger would reach the
    // control there but for the area, which is the fault to report.
    if (go.GetComponent<ReservedArea>()) {
      reserved.push_back(&go);
      reservedBounds.push_back(st.clipped ? Intersect(st.rect.ScreenBounds(), st.clip) : st.rect.ScreenBounds());
      return;
    }
    if (std::any_of(reserved.begin(), reserved.end(), [&](const GameObject* r) { return IsAncestor(*r, go); })) return;
    int owner = kNoHandler;
    if (const Transform* parent = go.transform().parent())
      if (auto it = handlerOf_.find(&parent->gameObject()); it != handlerOf_.end()) owner = it->second;
    bool control = false, handler = false;
    for (int i = 0; i < parts.count; ++i) {
      UIBehaviour* ui = parts.ui[i];
      if (!ui->enabled()) continue;
      if (ui->uiRole() == UIBehaviour::Role::Selectable) {
        handler = true;
        control = control || (static_cast<Selectable*>(ui)->IsInteractable() && st.interactable);
      } else if (auto* trigger = dynamic_cast<EventTrigger*>(ui)) {
        if (trigger->handledPointerEvents() == 0) continue;
        handler = true;
        control = control || st.interactable;
      } else if (dynamic_cast<ColorPicker*>(ui)) {
        handler = true;
        control = control || st.interactable;
      } else if (auto* other = dynamic_cast<PointerHandler*>(ui); other && other->handledPointerEvents() != 0) {
        handler = true;
      }
    }
    if (control) {
      glm::vec4 b = st.rect.ScreenBounds();
      if (st.clipped) b = Intersect(b, st.clip);
      if (b.z - b.x > 0 && b.w - b.y > 0) {
        owner = static_cast<int>(elements.size());
        elements.push_back(&go);
        bounds.push_back(b);
      } else {
        owner = kOtherHandler;  // clipped out of sight: it catches nothing where it is drawn
      }
    } else if (handler) {
      owner = kOtherHandler;
    }
    handlerOf_[&go] = owner;
    if (!st.blocksRaycasts) return;
    for (int i = 0; i < parts.count; ++i) {
      if (parts.ui[i]->uiRole() != UIBehaviour::Role::Graphic) continue;
      auto* g = static_cast<Graphic*>(parts.ui[i]);
      if (g->enabled() && g->raycastTarget) {
        targets.push_back({st.rect, st.clipped, st.clip, owner});
        break;
      }
    }
  }

  // The control a finger at `p` would press, as the event system finds it: the last graphic
  // drawn there.
  int OwnerAt(glm::vec2 p) const {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
      if (it->clipped && (p.x < it->clip.x || p.x > it->clip.z || p.y < it->clip.y || p.y > it->clip.w)) continue;
      if (it->rect.Contains(p)) return it->owner;
    }
    return kNoHandler;
  }

  bool Reachable(int index) const {
    glm::vec4 b = bounds[index];
    for (int i = 0; i < kSamples; ++i)
      for (int j = 0; j < kSamples; ++j) {
        glm::vec2 p{b.x + (b.z - b.x) * (i + 0.5f) / kSamples, b.y + (b.w - b.y) * (j + 0.5f) / kSamples};
        if (OwnerAt(p) == index) return true;
      }
    return false;
  }

 private:
  std::unordered_map<const GameObject*, int> handlerOf_;
};

struct Found {
  const GameObject* object;
  LayoutAudit::Element element;
};

std::vector<Found> Reachable(std::vector<LayoutAudit::Element>* reserved = nullptr) {
  Collector c;
  UIWalker::Walk(c);
  std::vector<Found> out;
  for (size_t i = 0; i < c.elements.size(); ++i)
    if (c.Reachable(static_cast<int>(i))) out.push_back({c.elements[i], {c.elements[i]->path(), c.bounds[i]}});
  if (reserved)
    for (size_t i = 0; i < c.reserved.size(); ++i) reserved->push_back({c.reserved[i]->path(), c.reservedBounds[i]});
  return out;
}

bool Overlap(glm::vec4 a, glm::vec4 b) {
  glm::vec4 o = Intersect(a, b);
  return o.z - o.x > LayoutAudit::kTolerance && o.w - o.y > LayoutAudit::kTolerance;
}

std::string Box(glm::vec4 b) {
  char text[96];
  std::snprintf(text, sizeof text, "[%.0f,%.0f %.0fx%.0f]", b.x, b.y, b.z - b.x, b.w - b.y);
  return text;
}

}  // namespace

std::string LayoutAudit::Problem::Describe() const {
  if (kind == Kind::Offscreen) return "outside the screen: " + a.path + " " + Box(a.bounds);
  if (kind == Kind::Reserved) return "under " + b.path + " " + Box(b.bounds) + ": " + a.path + " " + Box(a.bounds);
  return "overlap: " + a.path + " " + Box(a.bounds) + " and " + b.path + " " + Box(b.bounds);
}

std::vector<LayoutAudit::Element> LayoutAudit::ReachableElements() {
  std::vector<Element> out;
  for (Found& f : Reachable()) out.push_back(std::move(f.element));
  return out;
}

std::vector<LayoutAudit::Problem> LayoutAudit::Run() {
  std::vector<Element> reserved;
  std::vector<Found> found = Reachable(&reserved);
  std::vector<Problem> problems;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (size_t i = 0; i < found.size(); ++i) {
    glm::vec4 b = found[i].element.bounds;
    if (b.x < -kTolerance || b.y < -kTolerance || b.z > w + kTolerance || b.w > h + kTolerance)
      problems.push_back({Problem::Kind::Offscreen, found[i].element, {}});
    for (const Element& area : reserved)
      if (Overlap(b, area.bounds)) problems.push_back({Problem::Kind::Reserved, found[i].element, area});
    for (size_t j = i + 1; j < found.size(); ++j) {
      if (!Overlap(b, found[j].element.bounds)) continue;
      // A control inside another (a clear button in a field) is one piece of the layout.
      if (IsAncestor(*found[i].object, *found[j].object) || IsAncestor(*found[j].object, *found[i].object)) continue;
      problems.push_back({Problem::Kind::Overlap, found[i].element, found[j].element});
    }
  }
  return problems;
}

}  // namespace engine
