/*
 * Converts between HSV and RGB and maps finger positions to colour changes. OnPointerDown chooses
 * the part being dragged, and Apply turns each position into a new HSV value that SetHSV stores
 * and announces. Parts is the one source of the layout, shared by hit-testing and drawing, so the
 * two agree. HSV is the stored state and RGB is derived from it.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIWalker.h"

namespace engine {

glm::vec3 ColorPicker::HSVToRGB(glm::vec3 hsv) {
  // Hue wraps around, so 1.25 and −0.75 both become 0.25, while saturation and value are clamped.
  float h = hsv.x - std::floor(hsv.x);
  float s = std::clamp(hsv.y, 0.0f, 1.0f), v = std::clamp(hsv.z, 0.0f, 1.0f);
  float x = h * 6.0f;
  int sector = static_cast<int>(x) % 6;
  float f = x - std::floor(x);
  // For hue 0.25 at full saturation and value, x is 1.5, the sector 1 and f 0.5, so q is 0.5 and
  // the result (0.5, 1, 0).
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

glm::vec3 ColorPicker::RGBToHSV(glm::vec3 rgb) {
  rgb = glm::clamp(rgb, 0.0f, 1.0f);
  float mx = std::max({rgb.r, rgb.g, rgb.b}), mn = std::min({rgb.r, rgb.g, rgb.b});
  float d = mx - mn;
  float h = 0.0f;
  if (d > 0.0f) {
    if (mx == rgb.r) h = std::fmod((rgb.g - rgb.b) / d, 6.0f);
    else if (mx == rgb.g) h = (rgb.b - rgb.r) / d + 2.0f;
    else h = (rgb.r - rgb.g) / d + 4.0f;
    h /= 6.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives −0.5 / 6, about −0.083,
    // which wraps to 0.917.
    if (h < 0.0f) h += 1.0f;
  }
  return {h, mx > 0.0f ? d / mx : 0.0f, mx};
}

void ColorPicker::SetHSV(glm::vec3 hsv) {
  // NaN would pass through the clamps and compare unequal to itself, raising the event on every
  // call.
  if (std::isnan(hsv.x) || std::isnan(hsv.y) || std::isnan(hsv.z)) return;
  glm::vec4 before = CurrentColor();
  hsv_ = {std::clamp(hsv.x, 0.0f, 1.0f), std::clamp(hsv.y, 0.0f, 1.0f), std::clamp(hsv.z, 0.0f, 1.0f)};
  // The comparison is on RGBA, so moving the hue of a grey stores the new hue but raises nothing.
  if (CurrentColor() != before) onValueChanged.Invoke(CurrentColor());
}

glm::vec4 ColorPicker::CurrentColor() const { return {HSVToRGB(hsv_), alpha_}; }

void ColorPicker::SetCurrentColor(const glm::vec4& rgba) {
  glm::vec4 before = CurrentColor();
  SetCurrentColorWithoutNotify(rgba);
  if (CurrentColor() != before) onValueChanged.Invoke(CurrentColor());
}

void ColorPicker::SetCurrentColorWithoutNotify(const glm::vec4& rgba) {
  glm::vec3 next = RGBToHSV(glm::vec3(rgba));
  // A grey has no hue and black no saturation: keep the old ones so the markers do not jump.
  if (next.y == 0.0f || next.z == 0.0f) next.x = hsv_.x;
  if (next.z == 0.0f) next.y = hsv_.y;
  hsv_ = next;
  alpha_ = std::clamp(rgba.a, 0.0f, 1.0f);
}

void ColorPicker::Parts(const UIRect& own, glm::vec4& sv, glm::vec4& hue) const {
  glm::vec2 size = own.size();
  float barW = std::clamp(hueBarWidth, 0.0f, 1.0f) * size.x;
  float gapW = std::clamp(gap, 0.0f, 1.0f) * size.x;
  float squareW = std::max(0.0f, size.x - barW - gapW);
  // A widget 200 units wide gets a bar of 24, a gap of 8 and a square of 168 with the default
  // fractions.
  sv = {own.localMin.x, own.localMin.y, squareW, size.y};
  hue = {own.localMax.x - barW, own.localMin.y, barW, size.y};
}

bool ColorPicker::CanUse() const { return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject()); }

void ColorPicker::Apply(glm::vec2 screen) {
  UIRect own = UIWalker::RectOf(gameObject());
  glm::vec2 p;
  if (!own.ScreenToLocal(screen, p)) return;
  glm::vec4 sv, hue;
  Parts(own, sv, hue);
  glm::vec3 next = hsv_;
  // Only the part chosen at the press changes, and clamping pins the value at the edge when the
  // finger leaves it.
  if (dragging_ == Part::Square) {
    if (sv.z > 0) next.y = std::clamp((p.x - sv.x) / sv.z, 0.0f, 1.0f);
    if (sv.w > 0) next.z = std::clamp((p.y - sv.y) / sv.w, 0.0f, 1.0f);
  } else if (dragging_ == Part::Hue) {
    if (hue.w > 0) next.x = std::clamp((p.y - hue.y) / hue.w, 0.0f, 1.0f);
  }
  SetHSV(next);
}

void ColorPicker::OnPointerDown(PointerEventData& e) {
  // Cleared before the checks, so drags after a refused press change nothing.
  dragging_ = Part::None;
  if (!CanUse()) return;
  UIRect own = UIWalker::RectOf(gameObject());
  glm::vec2 p;
  if (!own.ScreenToLocal(e.position, p)) return;
  glm::vec4 sv, hue;
  Parts(own, sv, hue);
  // A press in the gap matches neither part and leaves dragging_ at None.
  if (p.x >= hue.x) dragging_ = Part::Hue;
  else if (p.x <= sv.x + sv.z) dragging_ = Part::Square;
  Apply(e.position);
}

void ColorPicker::OnDrag(PointerEventData& e) {
  if (CanUse()) Apply(e.position);
}

void ColorPicker::FillDrawItem(UIDrawItem& item, const UIRect& rect) const {
  item.kind = UIDrawKind::ColorPicker;
  item.hsv = hsv_;
  glm::vec4 sv, hue;
  Parts(rect, sv, hue);
  // Screen bounds here (minX, minY, maxX, maxY); the collector turns them into window pixels.
  auto bounds = [&](glm::vec4 r) {
    // Copying the whole rect keeps its other data, so only the corners differ when the bounds are
    // computed.
    UIRect part = rect;
    part.localMin = {r.x, r.y};
    part.localMax = {r.x + r.z, r.y + r.w};
    return part.ScreenBounds();
  };
  item.svRect = bounds(sv);
  item.hueRect = bounds(hue);
}

}  // namespace engine
