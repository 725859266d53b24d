#pragma once

namespace game {

// The vehicle's dashboard-driven accessories as the player's vehicle forwards the buttons to
// them. The accessory components on the vehicle model implement these.
class IHeadLight {
 public:
  virtual ~IHeadLight() = default;
  virtual void TurnOff() = 0;
  virtual void TurnLow() = 0;
  virtual void TurnHi() = 0;
};

class ISignLight {
 public:
  virtual ~ISignLight() = default;
  virtual void SetLeftActive(bool on) = 0;
  virtual void SetRightActive(bool on) = 0;
};

class IHorn {
 public:
  virtual ~IHorn() = default;
  virtual void PlayHorn() = 0;
};

class IWiper {
 public:
  virtual ~IWiper() = default;
  // Switching off puts the arms back to rest.
  virtual void SetActive(bool active) = 0;
};

}  // namespace game
