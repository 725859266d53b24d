#include "game/ui/KeyboardNavigator.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/ui/GlobalUI.h"

namespace game {

namespace {

using engine::Input;
using engine::KeyCode;

constexpr float kFramePad = 8.0f;     // canvas units around the control
constexpr float kFrameWidth = 10.0f;  // thickness of the highlight's edges
constexpr float kFrameRim = 3.0f;     // dark rim on both sides of the edges
// Bright yellow between dark rims: it shows on light, dark and yellow controls alike.
constexpr glm::vec4 kFrameColor{1.0f, 0.90f, 0.10f, 1.0f};
constexpr glm::vec4 kFrameRimColor{0.05f, 0.05f, 0.08f, 1.0f};
constexpr size_t kMaxReturns = 8;      // windows opened over windows, at most
constexpr float kScrollMargin = 12.0f;  // pixels kept between a scrolled-to row and the view's edge

// The top-most thing under the centre of `go` belongs to `owner`'s subtree.
template <class T>
bool CentreHits(const engine::GameObject& go, const T* owner) {
  glm::vec2 centre;
  if (!engine::UI::WindowCenter(go, centre)) return false;
  engine::GameObject* hit = engine::UI::HitTest(centre);
  return hit && hit->GetComponentInParent<T>() == owner;
}

// A row scrolled out of its list counts when the list itself is uncovered, since scrolling brings
// it back.
bool Reaches(engine::Selectable& s) {
  engine::GameObject& go = s.gameObject();
  if (!s.IsInteractable() || !engine::UI::IsShowing(go)) return false;
  glm::vec2 centre;
  if (engine::UI::WindowCenter(go, centre)) {
    engine::GameObject* hit = engine::UI::HitTest(centre);
    return hit && hit->GetComponentInParent<engine::Selectable>() == &s;
  }
  auto* scroll = go.GetComponentInParent<engine::ScrollRect>();
  return scroll && CentreHits(scroll->gameObject(), scroll);
}

void Walk(engine::Transform& t, std::vector<engine::Selectable*>& out) {
  engine::GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  for (auto* s : go.GetComponents<engine::Selectable>())
    if (s->enabled() && Reaches(*s)) out.push_back(s);
  for (engine::Transform* child : t.children()) Walk(*child, out);
}

// Scrolls the list around `s` so that the whole row shows.
void ScrollIntoView(engine::Selectable& s) {
  auto* scroll = s.gameObject().GetComponentInParent<engine::ScrollRect>();
  if (!scroll || !scroll->content || !scroll->vertical) return;
  engine::RectTransform& view = scroll->viewport ? *scroll->viewport : engine::RectTransform::Of(scroll->gameObject());
  glm::vec4 vb = view.ComputeRect().ScreenBounds();
  glm::vec4 cb = scroll->content->ComputeRect().ScreenBounds();
  glm::vec4 ib = engine::RectTransform::Of(s.gameObject()).ComputeRect().ScreenBounds();
  float range = (cb.w - cb.y) - (vb.w - vb.y);
  if (range <= 0.0f) return;
  float t = scroll->verticalNormalizedPosition();
  if (ib.w > vb.w) t += (ib.w - vb.w + kScrollMargin) / range;
  else if (ib.y < vb.y) t -= (vb.y - ib.y + kScrollMargin) / range;
  else return;
  scroll->StopMovement();
  scroll->SetVerticalNormalizedPosition(std::clamp(t, 0.0f, 1.0f));
}

engine::Image& Edge(engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
                    const glm::vec4& color) {
  auto& go = engine::GameObject::Create("edge", &parent);
  auto& rt = engine::RectTransform::Of(go);
  rt.anchorMin = anchorMin;
  rt.anchorMax = anchorMax;
  rt.pivot = (anchorMin + anchorMax) * 0.5f;
  rt.sizeDelta = size;
  auto& image = go.AddComponent<engine::Image>();
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// The four edges of a frame `width` thick along the inside of `parent`.
void Edges(engine::Transform& parent, float width, const glm::vec4& color) {
  Edge(parent, {0, 1}, {1, 1}, {0, width}, color);
  Edge(parent, {0, 0}, {1, 0}, {0, width}, color);
  Edge(parent, {0, 0}, {0, 1}, {width, 0}, color);
  Edge(parent, {1, 0}, {1, 1}, {width, 0}, color);
}

}  // namespace

bool KeyboardNavigator::CanReach(engine::Selectable& s) { return Reaches(s); }

engine::Selectable* KeyboardNavigator::FirstFocus(const std::vector<engine::Selectable*>& reachable, int step) {
  // Nothing highlighted yet (or its window closed): the start or end of the list.
  if (engine::Selectable* preferred = PopupDefault(reachable)) return preferred;
  return step >= 0 ? reachable.front() : reachable.back();
}

engine::Selectable* KeyboardNavigator::PopupDefault(const std::vector<engine::Selectable*>& reachable) {
  GlobalUI* ui = GlobalUI::In(context());
  engine::Selectable* preferred = ui ? ui->keyboardDefault() : nullptr;
  return preferred && std::find(reachable.begin(), reachable.end(), preferred) != reachable.end() ? preferred : nullptr;
}

std::vector<engine::Selectable*> KeyboardNavigator::Reachable() {
  std::vector<engine::Selectable*> out;
  for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) Walk(canvas->transform(), out);
  return out;
}

bool KeyboardNavigator::Editing() {
  auto* field = dynamic_cast<engine::InputField*>(engine::EventSystem::Get().selected());
  return field && field->isFocused();
}

void KeyboardNavigator::MoveFocus(int step) {
  std::vector<engine::Selectable*> reachable = Reachable();
  frameShown_ = true;
  if (reachable.empty()) {
    focused_.reset();
    return;
  }
  auto it = std::find(reachable.begin(), reachable.end(), focused_.get());
  engine::Selectable* next = nullptr;
  if (it != reachable.end()) {
    int n = static_cast<int>(reachable.size());
    int index = static_cast<int>(it - reachable.begin());
    next = reachable[((index + step) % n + n) % n];
  } else {
    next = FirstFocus(reachable, step);
  }
  focused_ = next;
  ScrollIntoView(*next);
}

void KeyboardNavigator::PressFocused() {
  engine::Selectable* s = focused_.get();
  if (!s || !CanReach(*s)) {
    MoveFocus(1);
    return;
  }
  if (auto* button = dynamic_cast<engine::Button*>(s)) button->onClick.Invoke();
  else if (auto* toggle = dynamic_cast<engine::Toggle*>(s)) toggle->SetIsOn(!toggle->isOn());
  else if (auto* field = dynamic_cast<engine::InputField*>(s)) activateLater_ = field;
}

void KeyboardNavigator::Update() {
  if (!Listening()) {
    frameShown_ = false;
    focused_.reset();
    returnTo_.clear();
    return;
  }
  if (!Input::pointerEvents().empty()) frameShown_ = false;
  // A text field being edited owns every key; the frame its edit ends (on Enter) too.
  bool editing = Editing();
  // A field a window focused by itself (or a tap) carries the highlight while it is edited.
  if (editing) focused_ = dynamic_cast<engine::Selectable*>(engine::EventSystem::Get().selected());
  bool skip = editing || wasEditing_;
  wasEditing_ = editing;
  if (skip) return;
  bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  auto* slider = dynamic_cast<engine::Slider*>(focused_.get());
  if (slider && frameShown_ && (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Right))) {
    float range = slider->maxValue - slider->minValue;
    float step = slider->wholeNumbers ? std::max(1.0f, std::round(range / 20.0f)) : range / 20.0f;
    slider->SetValue(slider->value() + (Input::GetKeyDown(KeyCode::Right) ? step : -step));
    return;
  }
  if (Input::GetKeyDown(KeyCode::Tab)) MoveFocus(shift ? -1 : 1);
  else if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::Right)) MoveFocus(1);
  else if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::Left)) MoveFocus(-1);
  else if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
    frameShown_ = true;
    PressFocused();
  }
}

void KeyboardNavigator::LateUpdate() {
  if (!Listening()) {
    if (frame_) frame_->SetActive(false);
    return;
  }
  // After every Update of the frame: a field focused earlier would take this Enter as the end
  // of its edit.
  if (auto* field = activateLater_.get()) field->ActivateInputField();
  activateLater_.reset();
  FollowWindows();
  ShowFrame();
}

void KeyboardNavigator::FollowWindows() {
  engine::Selectable* s = focused_.get();
  if (!s || CanReach(*s)) return;
  // The control went out of reach. If a window closed, the control that opened it is back.
  while (!returnTo_.empty()) {
    engine::Selectable* back = returnTo_.back().get();
    if (back && CanReach(*back)) {
      focused_ = back;
      returnTo_.pop_back();
      return;
    }
    // Gone for good, or still under a window (the menu hides while one is open).
    if (!back) returnTo_.pop_back();
    else break;
  }
  // A window opened over it: the highlight goes into the window, and comes back when it closes.
  std::vector<engine::Selectable*> reachable = Reachable();
  if (reachable.empty()) return;
  if (engine::UI::IsShowing(s->gameObject()) && returnTo_.size() < kMaxReturns) returnTo_.push_back(s);
  focused_ = PopupDefault(reachable);
  if (!focused_) focused_ = reachable.front();
}

void KeyboardNavigator::ShowFrame() {
  engine::Selectable* s = focused_.get();
  // Never over a window that covers the control.
  bool show = frameShown_ && s && CanReach(*s);
  if (!frame_) {
    if (!show) return;
    auto& root = engine::GameObject::Create("KeyboardFocus");
    root.AddComponent<engine::Canvas>().sortOrder = kFrameSortOrder;
    engine::RectTransform::Of(root);
    auto& frame = engine::GameObject::Create("frame", &root.transform());
    auto& rt = engine::RectTransform::Of(frame);
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.0f, 0.0f};
    Edges(frame.transform(), kFrameWidth + 2.0f * kFrameRim, kFrameRimColor);
    auto& inner = engine::GameObject::Create("bright", &frame.transform());
    engine::RectTransform::Of(inner).Stretch({kFrameRim, kFrameRim}, {kFrameRim, kFrameRim});
    Edges(inner.transform(), kFrameWidth, kFrameColor);
    frame_ = &frame;
  }
  frame_->SetActive(show);
  if (!show) return;
  auto* canvas = frame_->GetComponentInParent<engine::Canvas>();
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  glm::vec4 b = engine::RectTransform::Of(s->gameObject()).ComputeRect().ScreenBounds();
  auto& rt = engine::RectTransform::Of(*frame_);
  rt.anchoredPosition = glm::vec2(b.x, b.y) / scale - glm::vec2(kFramePad);
  rt.sizeDelta = glm::vec2(b.z - b.x, b.w - b.y) / scale + glm::vec2(2.0f * kFramePad);
}

}  // namespace game
