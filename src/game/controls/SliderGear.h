#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "vehicle/DriveControls.h"

namespace game {

// The three-position gear lever: R (−1), N (0) and D (+1), with its letter on the lever. Moving
// it sets the gear on the vehicle's DriveControls; the lever and its letter show that gear.
class SliderGear : public engine::Component {
 public:
  // The letter it writes; without one it takes the first label among its children.
  explicit SliderGear(engine::Text* textGear = nullptr) : textGear_(textGear) {}

  // Follows `controls` from now on; null leaves the lever without a vehicle (moving it does nothing).
  void Bind(vehicle::DriveControls* controls);
  void OnValueChanged(float value);
  engine::Slider* slider() const { return me_.get(); }

 protected:
  void Awake() override;

 private:
  void Show();
  engine::Ref<engine::Slider> me_;
  engine::Ref<engine::Text> textGear_;
  vehicle::DriveControls::Subscription controls_;
};

}  // namespace game
