/*
 * Keeps the label on its own object showing the hint for the device used last, reading the
 * translation again on waking and whenever that device changes.
 */
#include "game/hud/TutorialHint.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/I18n.h"

namespace game {

std::string TutorialHint::KeyFor(const std::string& textId, engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Keyboard: return textId + ".keyboard";
    case engine::InputDevice::Controller: return textId + ".controller";
    // The pointer, and a value without a case, takes the touch text.
    case engine::InputDevice::Pointer: break;
  }
  return textId + ".touch";
}

void TutorialHint::Awake() { Show(); }

void TutorialHint::Update() {
  if (engine::Input::lastDevice() != shown_) Show();
}

void TutorialHint::Show() {
  shown_ = engine::Input::lastDevice();
  if (auto* label = GetComponent<engine::Text>()) label->text = I18n::Fields[KeyFor(textId_, shown_)];
}

}  // namespace game
