#include "game/gameplay/PlayerCar.h"

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <optional>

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

PlayerCar::PlayerCar(Def def) : _def(def) {}

void PlayerCar::Bind(Parts parts) { _parts = std::move(parts); }

float PlayerCar::MaxFuel() const { return _carController ? _carController->fuelTankCapacity() : 0.0f; }

engine::GameObject* PlayerCar::GetSeat() const {
  for (const auto& seat : _passengerSeats)
    if (seat && seat->transform().childCount() == 0) return seat.get();
  return nullptr;
}

void PlayerCar::Awake() {
  _carController = GetComponent<vehicle::CarController>();
  // A new vehicle stands with the handbrake on.
  _inputs = vehicle::CarInputs{};
  _inputs.handbrakeInput = 1;
  _controls = GetComponent<vehicle::DriveControls>();
  _controlsHeard.Bind(_controls.get(), [this](vehicle::DriveControls::Change c) { Apply(c); });
  if (_carController && _carController->fuelTankCapacity() > 0)
    _fuel = _carController->fuelTank() / _carController->fuelTankCapacity();
  ApplyProperties();
  ApplyCustoms();
}

void PlayerCar::Apply(vehicle::DriveControls::Change change) {
  const vehicle::DriveControls& c = *_controls;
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
  if (_carController) {
    if (auto* rb = _carController->rigidbody()) rb->SetMass(_def.mass);
    _carController->info.downForce = _def.downForce;
  }
  _passengerSeats.clear();
  if (_parts.passengerSeatContainer)
    for (engine::Transform* seat : _parts.passengerSeatContainer->transform().children())
      _passengerSeats.emplace_back(&seat->gameObject());
}

void PlayerCar::Update() {
  if (_carController) {
    _speed = _carController->speed();
    float capacity = _carController->fuelTankCapacity();
    _fuel = capacity > 0 ? _carController->fuelTank() / capacity : 0.0f;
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

void PlayerCar::ApplyProperties() {
  // Without a catalog entry or a save (a vehicle shown outside a drive) the template's own tuning
  // stands; the lobby guarantees both before a drive starts.
  if (!_carController || !Database::In(context()) || !context().Get<PlayerSave>().data()) return;
  const Car* car = Database::In(context())->carById.Find(Choice().carId);
  if (!car) return;
  ScaleByParts(_carController->info, *car, context().Get<PlayerSave>().data()->user);
}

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

void PlayerCar::CalculateWeight() {
  // The 1 is part of the vehicle's weight rule: an emptied vehicle ends 1 heavier than at start.
  float w = 1;
  for (const auto& p : _passengerObjects)
    if (p) w += p->Weight();
  if (!_carController) return;
  if (auto* rb = _carController->rigidbody()) rb->SetMass(_def.mass + w);
  _carController->info.downForce = _def.downForce + w / 15.0f;
}

void PlayerCar::Control() {
  if (_carController) _carController->OverrideInputs(_inputs);
}

void PlayerCar::AddPassenger(Passenger& p) {
  _passengerObjects.emplace_back(&p);
  ++_passengerCount;
  CalculateWeight();
  if (auto* gm = gameManager()) {
    gm->GameplayData().PassengerCount = _passengerCount;
    gm->UpdateUI();
  }
}

void PlayerCar::RemovePassenger(Passenger& p) {
  std::erase_if(_passengerObjects, [&p](const engine::Ref<Passenger>& r) { return r == &p; });
  --_passengerCount;
  auto* gm = gameManager();
  if (gm) gm->GameplayData().PassengerCount = _passengerCount;
  CalculateWeight();
  if (gm) gm->AddPassengerFee();
}

void PlayerCar::WantExit(int number) {
  // A copy: asking a rider changes nothing in the list, but keep the walk independent of it.
  auto riders = _passengerObjects;
  for (const auto& p : riders) {
    if (number <= 0) break;
    if (p && p->DoYouWantExit()) --number;
  }
}

void PlayerCar::ForceKill() {
  if (!_carController) return;
  if (_controls) _controls->StopEngine();
  else _carController->KillEngine();
  if (auto* rb = _carController->rigidbody()) {
    rb->SetVelocity(glm::vec3(0.0f));
    rb->SetAngularVelocity(glm::vec3(0.0f));
  }
  _carController->canControl = false;
}

void PlayerCar::ForceStart() {
  if (!_carController) return;
  if (_controls) _controls->StartEngine();
  else _carController->StartEngine();
  _carController->canControl = true;
}

void PlayerCar::SetCanControl(bool canControl) {
  if (_carController) _carController->canControl = canControl;
}

bool PlayerCar::AddFuel(float fuel) {
  if (!_carController) return false;
  _carController->SetFuelTank(_carController->fuelTank() + fuel);
  _fuel += fuel;
  return _carController->fuelTank() < _carController->fuelTankCapacity();
}

void PlayerCar::Give50Fuel() {
  if (!_carController) return;
  float half = _carController->fuelTankCapacity() * 0.5f;
  _carController->SetFuelTank(_carController->fuelTank() + half);
  _fuel += half;
}

void PlayerCar::PlayKiri(const engine::AudioClipPtr& clip) {
  if (!_parts.audioKiri || _parts.audioKiri->isPlaying() || !clip) return;
  _parts.audioKiri->clip = clip;
  _parts.audioKiri->loop = false;
  _parts.audioKiri->Play();
}

void PlayerCar::SetSpions(bool visible) {
  for (size_t i = 0; i < _parts.spions.size() && i < 2; ++i)
    if (_parts.spions[i]) _parts.spions[i]->SetActive(visible);
}

void PlayerCar::HideDriver() {
  if (_parts.driverInside) _parts.driverInside->SetActive(false);
  SetSpions(true);
}

void PlayerCar::ShowDriver() {
  if (_parts.driverInside) _parts.driverInside->SetActive(true);
  SetSpions(false);
}

void PlayerCar::OnClick_Headlight(int i) {
  if (!_parts.headlight) return;
  if (i == 0) _parts.headlight->TurnOff();
  else if (i == 1) _parts.headlight->TurnLow();
  else if (i == 2) _parts.headlight->TurnHi();
}

void PlayerCar::OnClick_PlayHorn() {
  if (_parts.horn) _parts.horn->PlayHorn();
}

void PlayerCar::OnClick_SignLight(const std::string& lr, bool onoff) {
  if (!_parts.signLight) return;
  if (lr == "left") {
    _parts.signLight->SetLeftActive(onoff);
  } else if (lr == "right") {
    _parts.signLight->SetRightActive(onoff);
  } else if (lr == "both") {
    _parts.signLight->SetLeftActive(onoff);
    _parts.signLight->SetRightActive(onoff);
  }
}

void PlayerCar::OnClick_Wiper(bool active) {
  if (_parts.wiper) _parts.wiper->SetActive(active);
}

void PlayerCar::SwitchCam() {
  vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera();
  if (!cam) return;
  using Mode = vehicle::VehicleCamera::Mode;
  // From the driver's eyes the driver's own model would block the view.
  switch (cam->mode()) {
    case Mode::ThirdPerson:
      cam->SetMode(Mode::FirstPerson);
      if (_parts.driverInside) _parts.driverInside->SetActive(false);
      break;
    case Mode::FirstPerson:
      cam->SetMode(Mode::Cinematic);
      if (_parts.driverInside) _parts.driverInside->SetActive(true);
      break;
    default:
      cam->SetMode(Mode::ThirdPerson);
      if (_parts.driverInside) _parts.driverInside->SetActive(true);
      break;
  }
}

}  // namespace game
