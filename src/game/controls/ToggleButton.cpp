#include "game/controls/ToggleButton.h"

#include "engine/GameObject.h"

namespace game {

ToggleButton::ToggleButton() : ToggleButton(Def{}) {}

ToggleButton::ToggleButton(Def def)
    : _image(def.image),
      _falseState(std::move(def.falseState)),
      _trueState(std::move(def.trueState)),
      _useColorInstead(def.useColorInstead),
      _falseColor(def.falseColor),
      _trueColor(def.trueColor),
      _state(def.state) {}

void ToggleButton::Awake() {
  _button = GetComponent<engine::Button>();
  if (_button) _button->onClick.AddListener([this] { OnClicked(); });
  if (_useColorInstead && _image) _falseState = _trueState = _image->sprite;
  ShowState();
}

void ToggleButton::OnClicked() { SetState(!_state); }

void ToggleButton::SetState(bool on) {
  _state = on;
  ShowState();
}

void ToggleButton::ShowState() {
  if (!_image) return;
  if (_useColorInstead) _image->color = _state ? _trueColor : _falseColor;
  else _image->sprite = _state ? _trueState : _falseState;
}

}  // namespace game
