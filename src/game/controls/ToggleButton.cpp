/*
 * Holds an on/off state and redraws the image whenever SetState changes it; a click reaches
 * SetState through OnClicked.
 */
#include "game/controls/ToggleButton.h"

#include "engine/GameObject.h"

namespace game {

ToggleButton::ToggleButton() : ToggleButton(Def{}) {}

ToggleButton::ToggleButton(Def def)
    : image_(def.image),
      falseState_(std::move(def.falseState)),
      trueState_(std::move(def.trueState)),
      useColorInstead_(def.useColorInstead),
      falseColor_(def.falseColor),
      trueColor_(def.trueColor),
      state_(def.state) {}

void ToggleButton::Awake() {
  button_ = GetComponent<engine::Button>();
  // The call is virtual, so a subclass's OnClicked runs instead, and the state then flips only if
  // that calls SetState.
  if (button_) button_->onClick.AddListener([this] { OnClicked(); });
  // In tint mode both states take the picture the image already has, replacing those given at
  // construction.
  if (useColorInstead_ && image_) falseState_ = trueState_ = image_->sprite;
  ShowState();
}

void ToggleButton::OnClicked() { SetState(!state_); }

void ToggleButton::SetState(bool on) {
  state_ = on;
  ShowState();
}

void ToggleButton::ShowState() {
  if (!image_) return;
  if (useColorInstead_) image_->color = state_ ? trueColor_ : falseColor_;
  else image_->sprite = state_ ? trueState_ : falseState_;
}

}  // namespace game
