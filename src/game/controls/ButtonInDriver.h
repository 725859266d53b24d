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
  engine::Ref<engine::GameObject> buttonOUT;
  engine::Ref<engine::Button> btn;

 protected:
  void Awake() override;
};

}  // namespace game
