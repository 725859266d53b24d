/*
 * Keeps the world's list of enabled canvases and works out how each maps to the screen. Enabling
 * and disabling maintain the list; RootCanvases filters it through RootOf and sorts it into
 * drawing order. Sizes are computed from the current screen on every call, so a resize needs no
 * notification.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// The world's enabled canvases, in the order they were enabled.
struct EnabledCanvases {
  std::vector<Canvas*> list;
};
std::vector<Canvas*>& Enabled() { return World::Get().context().Get<EnabledCanvases>().list; }
long nextSequence = 0;
}  // namespace

Canvas::Canvas() : sequence_(++nextSequence) {}

// Also unlists here, so the list never keeps a pointer to a destroyed canvas.
Canvas::~Canvas() { std::erase(Enabled(), this); }

void Canvas::Awake() { EventSystem::Ensure(); }

void Canvas::OnEnable() {
  auto& enabled = Enabled();
  if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
  HitChanged();
}

void Canvas::OnDisable() {
  std::erase(Enabled(), this);
  HitChanged();
}

float Canvas::scaleFactor() const {
  float w = static_cast<float>(Screen::width());
  float h = static_cast<float>(Screen::height());
  float rw = referenceResolution.x > 0 ? referenceResolution.x : 1920.0f;
  float rh = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logarithms balances the two ratios: 2400×1080 at match 0.5 gives 2^(0.322 × 0.5) ≈
  // 1.118, so size() is about 2147×966 units.
  float logScale = std::log2(w / rw) * (1.0f - m) + std::log2(h / rh) * m;
  return std::exp2(logScale);
}

glm::vec2 Canvas::size() const {
  return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

Canvas* Canvas::RootOf(const GameObject& go) {
  Canvas* found = nullptr;
  // Climbs to the top without stopping at the first match, so the outermost canvas wins.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out;
  for (Canvas* c : Enabled()) {
    if (!c->isActiveAndEnabled()) continue;
    if (RootOf(c->gameObject()) != c) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    // Ties go by creation number, not list position, so disabling and re-enabling a canvas does
    // not move it above its equals.
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence_ < b->sequence_;
  });
  return out;
}

}  // namespace engine
