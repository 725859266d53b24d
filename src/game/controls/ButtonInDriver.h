#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// Takes the driver back into the minibus; the step-out button takes its place.
class ButtonInDriver : public engine::Component, public UsesDriveSession {
 public:
  // `buttonOUT` is the step-out button it shows in its place.
  explicit ButtonInDriver(engine::GameObject* buttonOUT = nullptr) : buttonOUT_(buttonOUT) {}

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> buttonOUT_;
  engine::Ref<engine::Button> btn_;
};

}  // namespace game
