#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "game/ui/LanguageListener.h"

namespace game {

// Beside a tutorial hint's label: shows the hint for the device the player is using, so it names
// the on-screen button to a finger or the mouse, the key to a keyboard and the button to a
// controller. The texts are the translations of `<textId>.touch`, `.keyboard` and `.controller`;
// it follows the device as it changes.
class TutorialHint : public engine::Component, public LanguageListener {
 public:
  explicit TutorialHint(std::string textId = {}) : textId_(std::move(textId)) {}

  static std::string KeyFor(const std::string& textId, engine::InputDevice device);
  void OnLanguageChanged() override { Show(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show();
  std::string textId_;
  engine::InputDevice shown_ = engine::InputDevice::Pointer;
};

}  // namespace game
