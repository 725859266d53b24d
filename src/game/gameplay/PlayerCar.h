#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/IVehicleAccessories.h"
#include "game/gameplay/InterfaceRef.h"
#include "vehicle/CarController.h"
#include "vehicle/CarInputs.h"
#include "vehicle/DriveControls.h"

namespace game {

class Passenger;
struct Car;
struct UserV5;

// The game's side of the player's minibus, beside the car controller that does the driving: it
// scales the controller by the owned upgrade parts, holds the inputs the controls write, keeps
// the seats and the riders (each one makes the vehicle heavier), exposes fuel and speed, stops
// and starts the vehicle for the rest of the drive, and carries out what the driver sets on the
// vehicle's DriveControls (handbrake, lamps, indicators, wipers, horn).
class PlayerCar : public engine::Component, public UsesDriveSession {
 public:
  // Set on the vehicle template.
  struct Def {
    float mass = 1600;          // kg, empty
    float downForce = 20;       // the controller's base down force
    int passengerCapacity = 8;  // no more than the seats
  };
  // The vehicle model's parts it works, bound once when the template is built.
  struct Parts {
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::GameObject> doorDriver;
    engine::Ref<engine::GameObject> passengerSeatContainer;
    engine::Ref<engine::GameObject> driverInside;
    engine::Ref<engine::AudioSource> stopCallAudio;
    InterfaceRef<IHeadLight> headlight;
    InterfaceRef<ISignLight> signLight;
    InterfaceRef<IHorn> horn;
    InterfaceRef<IWiper> wiper;
    std::vector<engine::Ref<engine::GameObject>> mirrors;  // mirror views; 0 and 1 are used
  };

  PlayerCar();
  explicit PlayerCar(Def def);
  void Bind(Parts parts);

  float mass() const { return def_.mass; }
  float downForce() const { return def_.downForce; }
  const Parts& parts() const { return parts_; }
  int PassengerCount() const { return passengerCount_; }
  int PassengerCapacity() const { return def_.passengerCapacity; }
  float Fuel() const { return fuel_; }
  float MaxFuel() const;
  bool SeatAvailable() const { return passengerCount_ < def_.passengerCapacity; }
  // The first seat without a child, or null when every seat is taken.
  engine::GameObject* GetSeat() const;
  engine::GameObject* Door() const { return parts_.door.get(); }
  engine::GameObject* DoorDriver() const { return parts_.doorDriver.get(); }
  float Speed() const { return speed_; }
  vehicle::CarController* carController() const { return carController_.get(); }
  // The engine, gear, handbrake and dashboard state the controls write; null on a vehicle
  // without it.
  vehicle::DriveControls* controls() const { return controls_.get(); }
  const vehicle::CarInputs& inputs() const { return inputs_; }
  // Riders aboard, in boarding order.
  const std::vector<engine::Ref<Passenger>>& passengers() const { return passengerObjects_; }

  void ApplyProperties();
  void ApplyCustoms();
  void CalculateWeight();
  void Control();
  void AddPassenger(Passenger& p);
  void RemovePassenger(Passenger& p);
  void WantExit(int number);
  void ForceKill();
  void ForceStart();
  void SetCanControl(bool canControl);
  // True while the tank is still below its capacity after the addition.
  bool AddFuel(float fuel);
  void Give50Fuel();
  void PlayKiri(const engine::AudioClipPtr& clip);
  void HideDriver();
  void ShowDriver();
  void SetSteer(float v) { inputs_.steerInput = v; }
  void SetGas(float v) { inputs_.throttleInput = v; }
  void SetBrake(float v) { inputs_.brakeInput = v; }
  void SetHandbrake(float v) { inputs_.handbrakeInput = v; }
  void OnClick_Headlight(int i);
  void OnClick_PlayHorn();
  void OnClick_SignLight(const std::string& lr, bool onoff);
  void OnClick_Wiper(bool active);
  void SwitchCam();

  // The upgrade scaling on its own: the template's tuning multiplied by the parts `user` owns.
  static void ScaleByParts(vehicle::CarControllerInfo& info, const Car& car, const UserV5& user);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetSpions(bool visible);
  void Apply(vehicle::DriveControls::Change change);

  Def def_;
  Parts parts_;
  engine::Ref<vehicle::CarController> carController_;
  engine::Ref<vehicle::DriveControls> controls_;
  vehicle::DriveControls::Subscription controlsHeard_;
  vehicle::CarInputs inputs_;
  std::vector<engine::Ref<engine::GameObject>> passengerSeats_;
  int passengerCount_ = 0;
  float fuel_ = 0;
  float speed_ = 0;
  std::vector<engine::Ref<Passenger>> passengerObjects_;
};

}  // namespace game
