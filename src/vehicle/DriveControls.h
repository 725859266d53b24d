#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace vehicle {

class CarController;

// What the driver has set on the vehicle: engine, gear lever, handbrake, indicators, hazard
// lights, head lamps and wipers. It sits beside the CarController and holds the rules of these
// controls itself: an empty tank does not start the engine, one indicator at a time (the hazard
// lights go on their own), the head lamps cycle off → low → high → off. Whoever drives (touch
// widgets, keys, a controller, the autopilot) writes it; the vehicle's parts (lamps, wipers, the
// handbrake input) and the HUD listen to `changed` and show what it holds. The engine and the
// gear are passed to the CarController at once; the engine may also stop by itself (the tank ran
// dry, the drive took control away), and that is raised the next frame.
class DriveControls : public engine::Component {
 public:
  enum class Change { Engine, Gear, Handbrake, IndicatorLeft, IndicatorRight, Hazard, Headlight, Wiper, Horn };
  static constexpr int kReverse = -1;
  static constexpr int kNeutral = 0;
  static constexpr int kDrive = 1;
  enum class Headlight { Off = 0, Low = 1, High = 2 };

  bool engineOn() const;
  // −1 reverse, 0 neutral, +1 drive.
  int gear() const { return gear_; }
  bool handbrakeOn() const { return handbrake_; }
  bool indicatorLeft() const { return indicatorLeft_; }
  bool indicatorRight() const { return indicatorRight_; }
  bool hazard() const { return hazard_; }
  Headlight headlight() const { return headlight_; }
  bool wiper() const { return wiper_; }

  // False when the engine does not start (an empty tank, or no controller to start).
  bool StartEngine();
  void StopEngine();
  // Starts a stopped engine, stops a running one; false when a start was refused.
  bool ToggleEngine();
  // −1, 0 or +1; anything else is refused (false) and changes nothing.
  bool SetGear(int gear);
  void SetHandbrake(bool on);
  // Switching one side on switches the other side off first.
  void ToggleIndicatorLeft();
  void ToggleIndicatorRight();
  void ToggleHazard();
  void CycleHeadlight();
  void SetWiper(bool on);
  // A press of the horn: nothing to hold, only raised for the vehicle to sound it.
  void SoundHorn();

  // Raised after each change, with what changed; a side switched off by the other is raised first.
  engine::Event<Change>& changed() { return changed_; }

  // One listener on the controls of whichever vehicle it is bound to: binding again or
  // destroying it takes the listener off the old controls, so a widget that outlives a vehicle
  // (or sees another one become the player's) never hears two.
  class Subscription {
   public:
    using Listener = std::function<void(Change)>;
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Bind(DriveControls* controls, Listener listener);
    void Reset();
    DriveControls* controls() const { return controls_.get(); }

   private:
    engine::Ref<DriveControls> controls_;
    int id_ = 0;
  };

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Raise(Change change);

  engine::Ref<CarController> car_;
  engine::Event<Change> changed_;
  bool engineSeen_ = false;  // as last raised, to notice an engine that stopped by itself
  int gear_ = kNeutral;
  bool handbrake_ = true;  // a new vehicle stands with the handbrake on
  bool indicatorLeft_ = false;
  bool indicatorRight_ = false;
  bool hazard_ = false;
  Headlight headlight_ = Headlight::Off;
  bool wiper_ = false;
};

}  // namespace vehicle
