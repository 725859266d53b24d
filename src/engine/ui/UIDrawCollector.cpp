#include "engine/ui/UIDrawCollector.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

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
  item.corners[0] = win(c[1]);
  item.corners[1] = win(c[2]);
  item.corners[2] = win(c[3]);
  item.corners[3] = win(c[0]);
  item.center = win(rect.ScreenCenter());
  item.size = glm::abs(rect.size()) * rect.PixelScale();
  item.rotation = -std::atan2(rect.toScreen[0].y, rect.toScreen[0].x) * 57.29578f;
  if (st.clipped) {
    item.clipped = true;
    item.clip = {st.clip.x, height_ - st.clip.w, st.clip.z - st.clip.x, st.clip.w - st.clip.y};
  }
  item.color.a = st.alpha;
  return &item;
}

void UIDrawCollector::EmitGraphic(GameObject& go, const UIWalkState& st, Graphic& g, Selectable* const* sels, int selCount) {
  UIDrawItem* item = Begin(go, st, st.rect);
  if (!item) return;
  Selectable* source = g.tintedBy_.get();
  if (source && source->targetGraphic() != &g) source = nullptr;
  for (int i = 0; !source && i < selCount; ++i)
    if (sels[i]->targetGraphic() == &g) source = sels[i];
  glm::vec4 color = g.color;
  if (source) {
    if (source->tintTarget) color *= source->StateTint();
    item->pressed = source->isPressed();
    item->interactable = source->IsInteractable();
  }
  color.a *= st.alpha;
  item->color = color;
  g.FillDrawItem(*item);
  if (item->kind == UIDrawKind::Text) item->fontPixels *= st.rect.PixelScale().y;
  if (auto* picker = dynamic_cast<ColorPicker*>(&g)) {
    glm::vec4 sv, hue;
    picker->Parts(st.rect, sv, hue);
    auto toWindow = [&](glm::vec4 r) {
      UIRect part = st.rect;
      part.localMin = {r.x, r.y};
      part.localMax = {r.x + r.z, r.y + r.w};
      glm::vec4 b = part.ScreenBounds();
      return glm::vec4(b.x, height_ - b.w, b.z - b.x, b.w - b.y);
    };
    item->svRect = toWindow(sv);
    item->hueRect = toWindow(hue);
  }
}

void UIDrawCollector::Visit(GameObject& go, const UIWalkState& st) {
  Selectable* sels[4];
  int selCount = 0;
  for (auto& c : go.components()) {
    auto* ui = dynamic_cast<UIBehaviour*>(c.get());
    if (ui && ui->uiRole() == UIBehaviour::Role::Widget && selCount < 4)
      if (auto* s = dynamic_cast<Selectable*>(ui)) sels[selCount++] = s;
  }
  for (auto& c : go.components()) {
    auto* ui = dynamic_cast<UIBehaviour*>(c.get());
    if (!ui || !ui->enabled()) continue;
    if (ui->uiRole() == UIBehaviour::Role::Graphic) {
      EmitGraphic(go, st, static_cast<Graphic&>(*ui), sels, selCount);
      continue;
    }
    if (ui->uiRole() != UIBehaviour::Role::Widget) continue;
    if (auto* slider = dynamic_cast<Slider*>(ui); slider && !slider->fillRect && !slider->handleRect) {
      if (UIDrawItem* item = Begin(go, st, st.rect)) {
        item->kind = UIDrawKind::Slider;
        item->normalizedValue = slider->normalizedValue();
        item->vertical = slider->direction == Slider::Direction::BottomToTop || slider->direction == Slider::Direction::TopToBottom;
        item->reversed = slider->direction == Slider::Direction::RightToLeft || slider->direction == Slider::Direction::TopToBottom;
        item->color = slider->StateTint() * glm::vec4(1, 1, 1, st.alpha);
        item->pressed = slider->isPressed();
        item->interactable = slider->IsInteractable();
      }
    } else if (auto* field = dynamic_cast<InputField*>(ui)) {
      if (field->isFocused()) {
        glm::vec4 b = st.rect.ScreenBounds();
        out_.wantsTextInput = true;
        out_.textInputRect = {b.x, height_ - b.w, b.z - b.x, b.w - b.y};
      }
      if (!field->textComponent) {
        if (UIDrawItem* item = Begin(go, st, st.rect)) {
          item->kind = UIDrawKind::Text;
          item->text = field->displayText();
          item->caret = field->displayCaret();
          item->alignment = TextAnchor::MiddleLeft;
          item->fontPixels = 30.0f * st.rect.PixelScale().y;
          item->color = glm::vec4(0, 0, 0, st.alpha);
        }
      }
    }
  }
}

}  // namespace engine
