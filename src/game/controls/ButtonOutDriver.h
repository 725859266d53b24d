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
  // `buttonIN` is the step-in button it shows in its place.
  explicit ButtonOutDriver(engine::GameObject* buttonIN = nullptr) : buttonIN_(buttonIN) {}

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::GameObject> buttonIN_;
  engine::Ref<engine::Button> btn_;
};

}  // namespace game
