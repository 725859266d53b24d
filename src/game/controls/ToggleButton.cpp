/*
 * Flips the state on a click and redraws it.
 */
#include "game/controls/ToggleButton.h"

#include "engine/GameObject.h"

namespace game {

void ToggleButton::Awake() {
  _button = GetComponent<engine::Button>();
  // The call goes through the virtual OnClicked, so a subclass's replacement runs, and must call
  // ShowState itself if it changes the state.
  if (_button) _button->onClick.AddListener([this] { OnClicked(); });
  if (useColorInstead && image) falseState = trueState = image->sprite;
  ShowState();
}

void ToggleButton::OnClicked() {
  state = !state;
  ShowState();
}

void ToggleButton::ShowState() {
  if (!image) return;
  if (useColorInstead) image->color = state ? trueColor : falseColor;
  else image->sprite = state ? trueState : falseState;
}

}  // namespace game
