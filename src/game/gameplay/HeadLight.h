#pragma once
#include <utility>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/IVehicleAccessories.h"

namespace game {

// The minibus's head lamps: low beam (dipped, with the cabin light and the lit speedometer) and
// high beam. ob[0] shows with either beam, ob[1] with the low beam only, ob[2] with the high beam.
class HeadLight : public engine::Component, public IHeadLight {
 public:
  enum class Status : std::int32_t { OFF = 0, LOW = 1, HI = 2 };
  static constexpr float kLowIntensity = 20;
  static constexpr float kHighIntensity = 30;
  static constexpr float kLowTilt = 10;  // degrees down
  // Metres the beams reach: the low beam lights the road for 30–40 m, the high beam twice that.
  static constexpr float kLowRange = 45;
  static constexpr float kHighRange = 90;
  // Degrees over the lamps' level where the low beam stops, so it lights the road and not the
  // windows of the cars and houses ahead.
  static constexpr float kLowCutoff = 1;

  // The lamps it works, bound once when the vehicle is built.
  struct Parts {
    engine::Ref<engine::Light> lightR;
    engine::Ref<engine::Light> lightL;
    engine::Ref<engine::GameObject> interior;
    std::vector<engine::Ref<engine::GameObject>> ob;
    engine::Ref<engine::MeshRenderer> speedometer;
  };

  void Bind(Parts parts) { parts_ = std::move(parts); }
  const Parts& parts() const { return parts_; }

  Status status() const { return status_; }

  void TurnOff() override;
  void TurnLow() override;
  void TurnHi() override;
  void TurnOnSpeedo() { SetSpeedo(true); }
  void TurnOffSpeedo() { SetSpeedo(false); }

 protected:
  void Start() override;

 private:
  void Show(size_t i, bool on);
  void SetLamps(float intensity, const float* tilt, float range, float cutoff);
  void SetSpeedo(bool on);
  Parts parts_;
  Status status_ = Status::OFF;
};

}  // namespace game
