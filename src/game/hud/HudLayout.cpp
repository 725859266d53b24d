/*
 * Turns a slot or an edge with an inset into anchors, pivot, size and position on a RectTransform.
 * The slot overloads look up the size and turn the index into an inset. The edge overload does the
 * writing, replacing any earlier placement.
 */
#include "game/hud/HudLayout.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr glm::vec2 kValueBox{250, 76};
constexpr glm::vec2 kTopButton{104, 104};
constexpr float kGap = 16;
}  // namespace

void HudLayout::Place(engine::GameObject& go, Edge edge, glm::vec2 inset, glm::vec2 size) {
  auto& rt = engine::RectTransform::Of(go);
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 toCentre = inset;  // the Centre, and the axes that run along an edge
  // Distance from the edge to the piece's centre. Top button 2 has inset 240, so 240 + 24 + 52 =
  // 316 across and 0 + 24 + 52 = 76 down, placed at (-316, -76).
  glm::vec2 fromEdge = inset + glm::vec2(kMargin) + size * 0.5f;
  switch (edge) {
    case Edge::TopLeft: anchor = {0, 1}, toCentre = {fromEdge.x, -fromEdge.y}; break;
    case Edge::Top: anchor = {0.5f, 1}, toCentre = {inset.x, -fromEdge.y}; break;
    case Edge::TopRight: anchor = {1, 1}, toCentre = {-fromEdge.x, -fromEdge.y}; break;
    case Edge::Left: anchor = {0, 0.5f}, toCentre = {fromEdge.x, inset.y}; break;
    case Edge::Right: anchor = {1, 0.5f}, toCentre = {-fromEdge.x, inset.y}; break;
    case Edge::BottomLeft: anchor = {0, 0}, toCentre = fromEdge; break;
    case Edge::Bottom: anchor = {0.5f, 0}, toCentre = {inset.x, fromEdge.y}; break;
    case Edge::BottomRight: anchor = {1, 0}, toCentre = {-fromEdge.x, fromEdge.y}; break;
    case Edge::Centre: break;
  }
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = {0.5f, 0.5f};
  rt.sizeDelta = size;
  rt.anchoredPosition = toCentre;
}

glm::vec2 HudLayout::SizeOf(Slot slot) {
  switch (slot) {
    case Slot::ValueBox: return kValueBox;
    case Slot::TopButton: return kTopButton;
  }
  return {100, 100};
}

void HudLayout::Place(engine::GameObject& go, Slot slot, int index) { Place(go, slot, index, SizeOf(slot)); }

void HudLayout::Place(engine::GameObject& go, Slot slot, int index, glm::vec2 size) {
  switch (slot) {
    // The step is the slot's standard width plus the gap, 266 units, even when another size is
    // given, so a wider box would overlap its neighbour.
    case Slot::ValueBox: Place(go, Edge::TopLeft, {index * (kValueBox.x + kGap), 0}, size); break;
    case Slot::TopButton: Place(go, Edge::TopRight, {index * (kTopButton.x + kGap), 0}, size); break;
  }
}

}  // namespace game
