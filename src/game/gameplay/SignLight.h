#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/IVehicleAccessories.h"

namespace game {

// The indicators: the lamps of each active side blink half a second on, half off. Both sides
// share one phase, so the hazard lights flash together and an indicator switched on later joins
// the running rhythm.
class SignLight : public engine::Component, public ISignLight {
 public:
  static constexpr float kBlink = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> Left_Light;
  std::vector<engine::Ref<engine::GameObject>> Right_Light;
  bool leftActive = false;
  bool rightActive = false;
  float timerBlink = kBlink;
  bool lightOn = false;

  bool LeftActive() const { return leftActive; }
  bool RightActive() const { return rightActive; }
  void SetLeftActive(bool on) override;
  void SetRightActive(bool on) override;

 protected:
  void Update() override;

 private:
  static void Scale(const std::vector<engine::Ref<engine::GameObject>>& lamps, float s);
};

}  // namespace game
