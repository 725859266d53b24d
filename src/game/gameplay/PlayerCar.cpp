/*
 * Links the player's vehicle to the rest of the game. Awake finds the controller and the controls,
 * then applies upgrades and livery; Start sets the empty mass and down force and collects the
 * seats, so it has to run before anyone looks for one. After that, changes on DriveControls arrive
 * through Apply, which works the lamps, wipers and horn or writes the handbrake into inputs_, and
 * Update reads speed and fuel back and hands inputs_ to the controller. Passengers add and remove
 * themselves, and each change recomputes the weight and informs the game manager.
 */
#include "game/gameplay/PlayerCar.h"

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Transform.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Catalog.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/UserV5.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/IVehicleCustom.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/VehicleLivery.h"
#include "physics/Rigidbody.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

PlayerCar::PlayerCar() : PlayerCar(Def{}) {}

PlayerCar::PlayerCar(Def def) : def_(def) {}

void PlayerCar::Bind(Parts parts) { parts_ = std::move(parts); }

// Tank capacity in the controller's own units, while Update keeps fuel_ as a fraction of it; 0
// without a controller.
float PlayerCar::MaxFuel() const { return carController_ ? carController_->fuelTankCapacity() : 0.0f; }

// A seat counts as taken as soon as it has a child, so a rider still standing at the door holds
// none yet.
engine::GameObject* PlayerCar::GetSeat() const {
  for (const auto& seat : passengerSeats_)
    if (seat && seat->transform().childCount() == 0) return seat.get();
  return nullptr;
}

void PlayerCar::Awake() {
  carController_ = GetComponent<vehicle::CarController>();
  // A new vehicle stands with the handbrake on.
  inputs_ = vehicle::CarInputs{};
  // Update sends inputs_ every frame, so this holds until the controls or SetHandbrake write
  // another value.
  inputs_.handbrakeInput = 1;
  controls_ = GetComponent<vehicle::DriveControls>();
  // Apply dereferences controls_ without a test; it is reached only through this subscription,
  // which is bound to that same object.
  controlsHeard_.Bind(controls_.get(), [this](vehicle::DriveControls::Change c) { Apply(c); });
  if (carController_ && carController_->fuelTankCapacity() > 0)
    fuel_ = carController_->fuelTank() / carController_->fuelTankCapacity();
  ApplyProperties();
  ApplyCustoms();
}

void PlayerCar::Apply(vehicle::DriveControls::Change change) {
  const vehicle::DriveControls& c = *controls_;
  using Change = vehicle::DriveControls::Change;
  switch (change) {
    case Change::Handbrake: SetHandbrake(c.handbrakeOn() ? 1.0f : 0.0f); break;
    case Change::IndicatorLeft: OnClick_SignLight("left", c.indicatorLeft()); break;
    case Change::IndicatorRight: OnClick_SignLight("right", c.indicatorRight()); break;
    // The hazard lights drive both sides and leave what the indicators hold alone.
    case Change::Hazard: OnClick_SignLight("both", c.hazard()); break;
    case Change::Headlight: OnClick_Headlight(static_cast<int>(c.headlight())); break;
    case Change::Wiper: OnClick_Wiper(c.wiper()); break;
    case Change::Horn: OnClick_PlayHorn(); break;
    case Change::Engine:
    case Change::Gear: break;  // the controls pass these to the car controller themselves
  }
}

void PlayerCar::Start() {
  if (carController_) {
    // Mass and down force come from def_ after Awake has scaled the tuning; ScaleByParts touches
    // neither.
    if (auto* rb = carController_->rigidbody()) rb->SetMass(def_.mass);
    vehicle::CarControllerInfo tuning = carController_->tuning();
    tuning.downForce = def_.downForce;
    carController_->Retune(std::move(tuning));
  }
  // Seats are the container's direct children, in their order, which is also the order GetSeat
  // offers them.
  passengerSeats_.clear();
  if (parts_.passengerSeatContainer)
    for (engine::Transform* seat : parts_.passengerSeatContainer->transform().children())
      passengerSeats_.emplace_back(&seat->gameObject());
}

void PlayerCar::Update() {
  if (carController_) {
    speed_ = carController_->speed();
    float capacity = carController_->fuelTankCapacity();
    // 40 in a tank of 80 gives 0.5; a capacity of zero gives 0 instead of a division by zero.
    fuel_ = capacity > 0 ? carController_->fuelTank() / capacity : 0.0f;
  }
  Control();
}

void PlayerCar::ScaleByParts(vehicle::CarControllerInfo& info, const Car& car, const UserV5& user) {
  const CarSpec& e = Catalog::EngineInUse(car, user);
  const CarSpec& b = Catalog::BrakeInUse(car, user);
  const CarSpec& t = Catalog::TireInUse(car, user);
  info.topSpeed *= e.MaxSpeed + b.MaxSpeed + t.MaxSpeed;
  info.brakeTorque *= e.Braking + b.Braking + t.Braking;
  info.maxSteerAngle *= e.Handling + b.Handling + t.Handling;
  info.engineTorque *= e.Accell + b.Accell + t.Accell;
  info.fuelConsumption *= e.FuelConsumption + b.FuelConsumption + t.FuelConsumption;
}

// Multiplies the tuning read back from the controller and stores the result there, so it is meant
// to run once per vehicle; Awake does so.
void PlayerCar::ApplyProperties() {
  // Without a catalog entry or a save (a vehicle shown outside a drive) the template's own tuning
  // stands; the lobby guarantees both before a drive starts.
  if (!carController_ || !Database::In(context()) || !context().Get<PlayerSave>().data()) return;
  const Car* car = Database::In(context())->carById.Find(Choice().carId);
  if (!car) return;
  vehicle::CarControllerInfo tuning = carController_->tuning();
  ScaleByParts(tuning, *car, context().Get<PlayerSave>().data()->user);
  carController_->Retune(std::move(tuning));
}

// A vehicle in the catalog gets its livery from VehicleLivery, any other the one stored in the
// save; with neither, its look is left alone. Only the first component that accepts a livery
// receives it.
void PlayerCar::ApplyCustoms() {
  const PlayerSave& save = context().Get<PlayerSave>();
  const Car* car = Database::In(context()) ? Database::In(context())->carById.Find(Choice().carId) : nullptr;
  std::optional<CustomDataV5> livery;
  if (car) livery = VehicleLivery::Of(save, *car);
  else if (const CustomDataV5* stored = save.Livery(Choice().carId)) livery = *stored;
  if (!livery) return;
  for (const auto& c : gameObject().components())
    if (auto* custom = dynamic_cast<IVehicleCustom*>(c.get())) {
      custom->SetData(*livery);
      return;
    }
}

// Starts from def_ each time rather than from the current values, so repeated calls do not pile
// up. Two riders of 60 give w = 121, a mass of 1600 + 121 = 1721 and a down force of 20 + 121 /
// 15, about 28.1.
void PlayerCar::CalculateWeight() {
  // The 1 is part of the vehicle's weight rule: an emptied vehicle ends 1 heavier than at start.
  float w = 1;
  for (const auto& p : passengerObjects_)
    if (p) w += p->Weight();
  if (!carController_) return;
  if (auto* rb = carController_->rigidbody()) rb->SetMass(def_.mass + w);
  vehicle::CarControllerInfo tuning = carController_->tuning();
  tuning.downForce = def_.downForce + w / 15.0f;
  carController_->Retune(std::move(tuning));
}

void PlayerCar::Control() {
  if (carController_) carController_->OverrideInputs(inputs_);
}

// The rider joins the list before the weight is summed, and the new count is stored before the UI
// is refreshed.
void PlayerCar::AddPassenger(Passenger& p) {
  passengerObjects_.emplace_back(&p);
  ++passengerCount_;
  CalculateWeight();
  if (auto* gm = gameManager()) {
    gm->GameplayData().PassengerCount = passengerCount_;
    gm->UpdateUI();
  }
}

// The passenger must be aboard, because the count drops by one whatever the list held. The fare
// comes last, once the count and the weight no longer include this rider.
void PlayerCar::RemovePassenger(Passenger& p) {
  std::erase_if(passengerObjects_, [&p](const engine::Ref<Passenger>& r) { return r == &p; });
  --passengerCount_;
  auto* gm = gameManager();
  if (gm) gm->GameplayData().PassengerCount = passengerCount_;
  CalculateWeight();
  if (gm) gm->AddPassengerFee();
}

// Asks riders in boarding order until `number` of them have agreed. Those who already asked for a
// stop refuse and use up nothing: with the first of four already waiting, WantExit(2) picks the
// second and third.
void PlayerCar::WantExit(int number) {
  // A copy: asking a rider changes nothing in the list, but keep the walk independent of it.
  auto riders = passengerObjects_;
  for (const auto& p : riders) {
    if (number <= 0) break;
    if (p && p->DoYouWantExit()) --number;
  }
}

// Goes through the controls where there are any, since they pass engine changes to the controller
// themselves. Clearing both velocities stops the vehicle on the spot instead of letting it roll
// on.
void PlayerCar::ForceKill() {
  if (!carController_) return;
  if (controls_) controls_->StopEngine();
  else carController_->KillEngine();
  if (auto* rb = carController_->rigidbody()) {
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
  carController_->SetCanControl(false);
}

void PlayerCar::ForceStart() {
  if (!carController_) return;
  if (controls_) controls_->StartEngine();
  else carController_->StartEngine();
  carController_->SetCanControl(true);
}

void PlayerCar::SetCanControl(bool canControl) {
  if (carController_) carController_->SetCanControl(canControl);
}

// Without a controller the answer is false, the same as for a full tank, so a caller filling in
// steps stops in both cases.
bool PlayerCar::AddFuel(float fuel) {
  if (!carController_) return false;
  carController_->SetFuelTank(carController_->fuelTank() + fuel);
  fuel_ += fuel;
  return carController_->fuelTank() < carController_->fuelTankCapacity();
}

void PlayerCar::Give50Fuel() {
  if (!carController_) return;
  // Half of the capacity, not of the space left: a tank of 80 gets 40 whatever it held.
  float half = carController_->fuelTankCapacity() * 0.5f;
  carController_->SetFuelTank(carController_->fuelTank() + half);
  fuel_ += half;
}

// All riders share one audio source, so a call made while another is still playing is dropped, not
// queued.
void PlayerCar::PlayKiri(const engine::AudioClipPtr& clip) {
  if (!parts_.stopCallAudio || parts_.stopCallAudio->isPlaying() || !clip) return;
  parts_.stopCallAudio->clip = clip;
  parts_.stopCallAudio->loop = false;
  parts_.stopCallAudio->Play();
}

void PlayerCar::SetSpions(bool visible) {
  for (size_t i = 0; i < parts_.mirrors.size() && i < 2; ++i)
    if (parts_.mirrors[i]) parts_.mirrors[i]->SetActive(visible);
}

// The mirror views are the reverse of the driver model: shown while it is hidden, and hidden again
// by ShowDriver.
void PlayerCar::HideDriver() {
  if (parts_.driverInside) parts_.driverInside->SetActive(false);
  SetSpions(true);
}

void PlayerCar::ShowDriver() {
  if (parts_.driverInside) parts_.driverInside->SetActive(true);
  SetSpions(false);
}

// 0 is off, 1 low beam and 2 high beam, matching the cast in Apply; other values change nothing.
void PlayerCar::OnClick_Headlight(int i) {
  if (!parts_.headlight) return;
  if (i == 0) parts_.headlight->TurnOff();
  else if (i == 1) parts_.headlight->TurnLow();
  else if (i == 2) parts_.headlight->TurnHi();
}

void PlayerCar::OnClick_PlayHorn() {
  if (parts_.horn) parts_.horn->PlayHorn();
}

void PlayerCar::OnClick_SignLight(const std::string& lr, bool onoff) {
  if (!parts_.signLight) return;
  if (lr == "left") {
    parts_.signLight->SetLeftActive(onoff);
  } else if (lr == "right") {
    parts_.signLight->SetRightActive(onoff);
  } else if (lr == "both") {
    parts_.signLight->SetLeftActive(onoff);
    parts_.signLight->SetRightActive(onoff);
  }
}

void PlayerCar::OnClick_Wiper(bool active) {
  if (parts_.wiper) parts_.wiper->SetActive(active);
}

// Cycles third person, first person, cinematic and back to third person, which also catches any
// other mode. Unlike HideDriver and ShowDriver it leaves the mirrors alone.
void PlayerCar::SwitchCam() {
  vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera();
  if (!cam) return;
  using Mode = vehicle::VehicleCamera::Mode;
  // From the driver's eyes the driver's own model would block the view.
  switch (cam->mode()) {
    case Mode::ThirdPerson:
      cam->SetMode(Mode::FirstPerson);
      if (parts_.driverInside) parts_.driverInside->SetActive(false);
      break;
    case Mode::FirstPerson:
      cam->SetMode(Mode::Cinematic);
      if (parts_.driverInside) parts_.driverInside->SetActive(true);
      break;
    default:
      cam->SetMode(Mode::ThirdPerson);
      if (parts_.driverInside) parts_.driverInside->SetActive(true);
      break;
  }
}

}  // namespace game
