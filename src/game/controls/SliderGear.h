#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The three-position gear lever: R (−1), N (0) and D (+1), with its letter on the lever.
class SliderGear : public engine::Component, public UsesDriveSession {
 public:
  engine::Ref<engine::Slider> me;
  engine::Ref<engine::Text> textGear;

  void OnValueChanged(float value);

 protected:
  void Awake() override;
};

}  // namespace game
