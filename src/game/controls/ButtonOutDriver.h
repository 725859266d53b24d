#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// Lets the driver step out of the minibus; the step-in button takes its place.
class ButtonOutDriver : public engine::Component, public UsesDriveSession {
 public:
  engine::Ref<engine::GameObject> buttonIN;
  engine::Ref<engine::Button> btn;

 protected:
  void Awake() override;
};

}  // namespace game
