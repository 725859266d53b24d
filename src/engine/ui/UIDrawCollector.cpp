/*
 * Builds one frame's draw list from the walker's visits. A visit gathers the node's widgets and
 * first graphic, then emits the enabled components in order: Begin culls and places an item, the
 * graphic or widget fills in its own fields, and Finish converts what depends on scale or window
 * axes. Items are reused in place from the previous frame and counted in count_, so the list has
 * its right length only once the collector is destroyed.
 */
#include "engine/ui/UIDrawCollector.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {
bool Overlaps(const glm::vec4& a, const glm::vec4& b) { return a.x <= b.z && b.x <= a.z && a.y <= b.w && b.y <= a.w; }
}  // namespace

UIDrawCollector::UIDrawCollector(UIDrawList& out) : out_(out), height_(static_cast<float>(Screen::height())) {
  out_.wantsTextInput = false;
  out_.textInputRect = glm::vec4(0.0f);
}

UIDrawCollector::~UIDrawCollector() { out_.items.resize(count_); }

UIDrawItem* UIDrawCollector::Begin(GameObject& go, const UIWalkState& st, const UIRect& rect) {
  glm::vec4 bounds = rect.ScreenBounds();
  glm::vec4 screen{0.0f, 0.0f, static_cast<float>(Screen::width()), height_};
  if (!Overlaps(bounds, screen) || (st.clipped && !Overlaps(bounds, st.clip))) return nullptr;
  // Growing the vector can move the items, so a pointer returned from here holds only until the
  // next Begin.
  if (count_ == out_.items.size()) out_.items.emplace_back();
  UIDrawItem& item = out_.items[count_++];
  // Keep the strings' storage from the last frame; everything else starts afresh.
  std::string sprite = std::move(item.sprite), text = std::move(item.text);
  sprite.clear();
  text.clear();
  item = UIDrawItem{};
  item.sprite = std::move(sprite);
  item.text = std::move(text);

  item.object = &go;
  glm::vec2 c[4];
  rect.Corners(c);  // bottom-left, top-left, top-right, bottom-right (y up)
  auto win = [this](glm::vec2 p) { return glm::vec2(p.x, height_ - p.y); };
  // Items start at the top-left, Corners at the bottom-left, hence the shift; with height 1080, y
  // 1000 becomes 80.
  item.corners[0] = win(c[1]);
  item.corners[1] = win(c[2]);
  item.corners[2] = win(c[3]);
  item.corners[3] = win(c[0]);
  item.center = win(rect.ScreenCenter());
  item.size = glm::abs(rect.size()) * rect.PixelScale();
  // The first column is where the node's x axis points on screen. Pointing straight up gives atan2
  // = 90 degrees, stored as -90 because the item counts clockwise.
  item.rotation = -std::atan2(rect.toScreen[0].y, rect.toScreen[0].x) * 57.29578f;
  if (st.clipped) {
    item.clipped = true;
    // From y-up min/max to y-down x, y, width, height: at height 1080, (100, 200, 500, 600)
    // becomes (100, 480, 400, 400).
    item.clip = {st.clip.x, height_ - st.clip.w, st.clip.z - st.clip.x, st.clip.w - st.clip.y};
  }
  item.color.a = st.alpha;
  return &item;
}

void UIDrawCollector::EmitGraphic(GameObject& go, const UIWalkState& st, Graphic& g, Graphic* firstGraphic,
                                  Selectable* const* sels, int selCount) {
  UIDrawItem* item = Begin(go, st, st.rect);
  if (!item) return;
  // Who tints this graphic: a widget on this node targeting it (by default the node's first
  // graphic), else a widget elsewhere that was given it as its target.
  Selectable* source = nullptr;
  bool sameNode = false;
  // The first match in component order wins; a widget without an explicit target claims only the
  // node's first graphic.
  for (int i = 0; !source && i < selCount; ++i) {
    Graphic* target = sels[i]->explicitTargetGraphic();
    if (target == &g || (!target && &g == firstGraphic)) {
      source = sels[i];
      sameNode = true;
    }
  }
  // The back reference counts only while that widget still names this graphic as its target.
  if (!source)
    if (Selectable* other = g.tintedBy_.get(); other && other->explicitTargetGraphic() == &g) source = other;
  glm::vec4 color = g.color;
  if (source) {
    // On the same node the walk already knows what the canvas groups allow.
    bool usable = sameNode ? source->interactable && source->isActiveAndEnabled() && st.interactable : source->IsInteractable();
    const auto& c = source->colors;
    // Disabled wins over pressed. With tintTarget off the colour stays, but the state below is
    // still recorded.
    if (source->tintTarget) color *= !usable ? c.disabled : source->isPressed() ? c.pressed : c.normal;
    item->pressed = source->isPressed();
    item->interactable = usable;
  }
  color.a *= st.alpha;
  item->color = color;
  g.FillDrawItem(*item, st.rect);
  // Must follow FillDrawItem, which sets the kind and the unscaled font size that Finish reads.
  Finish(*item, st);
}

void UIDrawCollector::Finish(UIDrawItem& item, const UIWalkState& st) {
  if (item.kind == UIDrawKind::Text) {
    item.fontPixels *= st.rect.PixelScale().y;
    if (st.canvas) item.outline = st.canvas->textOutline;
  }
  if (item.kind == UIDrawKind::ColorPicker) {
    // Rewrites bounds in place, so Finish may run only once per item.
    auto toWindow = [this](glm::vec4 b) { return glm::vec4(b.x, height_ - b.w, b.z - b.x, b.w - b.y); };
    item.svRect = toWindow(item.svRect);
    item.hueRect = toWindow(item.hueRect);
  }
}

void UIDrawCollector::Visit(GameObject& go, const UIWalkState& st, const UINodeParts& parts) {
  Selectable* sels[UINodeParts::kMax];
  int selCount = 0;
  Graphic* firstGraphic = nullptr;
  // Disabled graphics count here too, so a disabled first graphic keeps the default tint from
  // passing to the next one.
  for (int i = 0; i < parts.count; ++i) {
    UIBehaviour::Role role = parts.ui[i]->uiRole();
    if (role == UIBehaviour::Role::Selectable) sels[selCount++] = static_cast<Selectable*>(parts.ui[i]);
    else if (role == UIBehaviour::Role::Graphic && !firstGraphic) firstGraphic = static_cast<Graphic*>(parts.ui[i]);
  }
  for (int i = 0; i < parts.count; ++i) {
    UIBehaviour* ui = parts.ui[i];
    if (!ui->enabled()) continue;
    UIBehaviour::Role role = ui->uiRole();
    if (role == UIBehaviour::Role::Graphic) {
      EmitGraphic(go, st, static_cast<Graphic&>(*ui), firstGraphic, sels, selCount);
    } else if (role == UIBehaviour::Role::Selectable) {
      auto* sel = static_cast<Selectable*>(ui);
      // Checked before Begin can cull the item, so a focused field outside the screen or its clip
      // still asks for text input.
      if (sel->wantsTextInput()) {
        glm::vec4 b = st.rect.ScreenBounds();
        out_.wantsTextInput = true;
        out_.textInputRect = {b.x, height_ - b.w, b.z - b.x, b.w - b.y};
      }
      UIDrawItem* item = Begin(go, st, st.rect);
      if (!item) continue;
      if (!sel->FillOwnDrawItem(*item)) {
        // Gives back the slot Begin just took; it is the last one, so the next Begin reuses it or
        // the destructor trims it.
        --count_;  // nothing of its own to draw
        continue;
      }
      item->pressed = sel->isPressed();
      item->interactable = sel->interactable && sel->isActiveAndEnabled() && st.interactable;
      item->color.a *= st.alpha;
      Finish(*item, st);
    }
  }
}

}  // namespace engine
