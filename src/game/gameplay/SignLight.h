#pragma once
#include <utility>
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

  using Lamps = std::vector<engine::Ref<engine::GameObject>>;

  // The lamps of each side (front, side and rear), bound once when the vehicle is built.
  void Bind(Lamps left, Lamps right) {
    Left_Light = std::move(left);
    Right_Light = std::move(right);
  }
  const Lamps& leftLamps() const { return Left_Light; }
  const Lamps& rightLamps() const { return Right_Light; }
  bool LeftActive() const { return leftActive; }
  bool RightActive() const { return rightActive; }
  // Whether the blinking lamps are in their lit half now (the relay's beat).
  bool lampsLit() const { return lightOn; }
  void SetLeftActive(bool on) override;
  void SetRightActive(bool on) override;

 protected:
  void Update() override;

 private:
  static void Scale(const std::vector<engine::Ref<engine::GameObject>>& lamps, float s);
  Lamps Left_Light;
  Lamps Right_Light;
  bool leftActive = false;
  bool rightActive = false;
  float timerBlink = kBlink;
  bool lightOn = false;
};

}  // namespace game
