#include "game/controls/TouchControlsVisibility.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

bool TouchControlsVisibility::Pinned() { return engine::PlayerPrefs::GetInt(kPinKey, 0) == 1; }

void TouchControlsVisibility::SetPinned(bool pinned) { engine::PlayerPrefs::SetInt(kPinKey, pinned ? 1 : 0); }

void TouchControlsVisibility::Awake() {
  // One group per control, switched on to hide it. It only makes them see-through: the keys
  // work through them, and the touch that brings them back already lands on the pedal or wheel
  // under the finger.
  for (auto& control : controls_) {
    if (!control) continue;
    auto& group = control->AddComponent<engine::CanvasGroup>();
    group.alpha = 0;
    group.SetEnabled(false);
    hiders_.emplace_back(&group);
  }
  Update();
}

void TouchControlsVisibility::Update() {
  bool shown = Pinned() || engine::Input::lastDevice() == engine::InputDevice::Pointer;
  if (shown != shown_) Apply(shown);
}

void TouchControlsVisibility::Apply(bool shown) {
  shown_ = shown;
  for (auto& hider : hiders_)
    if (hider) hider->SetEnabled(!shown);
}

}  // namespace game
