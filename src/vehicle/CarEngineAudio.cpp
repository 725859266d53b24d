#include "vehicle/CarEngineAudio.h"

#include "engine/GameObject.h"
#include "engine/audio/EngineSound.h"
#include "vehicle/CarController.h"

namespace vehicle {

void CarEngineAudio::Awake() {
  car_ = engine::Ref<CarController>(GetComponentInParent<CarController>());
  engine::EngineSound* sound = GetComponent<engine::EngineSound>();
  if (!sound) sound = &gameObject().AddComponent<engine::EngineSound>();
  sound_ = engine::Ref<engine::EngineSound>(sound);
}

void CarEngineAudio::Start() {
  if (!car_ || !sound_) return;
  // The hum climbs through as many gears as the box has, up to this vehicle's top speed.
  sound_->gears = car_->forwardGearCount();
  sound_->topSpeedKmh = car_->tuning().topSpeed;
}

void CarEngineAudio::Update() {
  if (!car_ || !sound_) return;
  const bool drives = !car_->neutralGear() && !car_->changingGear();
  sound_->SetInputs(car_->speed(), car_->engineRunning() ? car_->inputs().throttleInput * (drives ? 1.0f : 0.5f) : 0.0f,
                    car_->engineRunning());
}

}  // namespace vehicle
