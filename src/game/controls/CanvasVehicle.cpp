#include "game/controls/CanvasVehicle.h"

#include <cmath>

#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/NumberFormat.h"

namespace game {

void CanvasVehicle::InitUI() {
  if (_w.btnIndicatorLeft) _w.btnIndicatorLeft->onClick.AddListener([this] { OnIndicatorLeft(); });
  if (_w.btnIndicatorRight) _w.btnIndicatorRight->onClick.AddListener([this] { OnIndicatorRight(); });
  if (_w.btnHazard) _w.btnHazard->onClick.AddListener([this] { OnHazard(); });
  if (_w.btnWiper) _w.btnWiper->onClick.AddListener([this] { OnWiper(); });
  if (_w.btnHeadlight) _w.btnHeadlight->onClick.AddListener([this] { OnHeadlight(); });
  if (_w.btnHorn) _w.btnHorn->onClick.AddListener([this] { OnHorn(); });
}

void CanvasVehicle::Bind(vehicle::DriveControls* controls) {
  _controls.Bind(controls, [this](vehicle::DriveControls::Change) { ShowState(); });
  ShowState();
}

void CanvasVehicle::ShowOn(std::vector<engine::Ref<engine::GameObject>>& icons, bool on) {
  if (icons.size() > 1 && icons[1]) icons[1]->SetActive(on);
}

void CanvasVehicle::ShowState() {
  const vehicle::DriveControls* c = _controls.controls();
  ShowOn(_w.icIndicatorLeft, c && c->indicatorLeft());
  ShowOn(_w.icIndicatorRight, c && c->indicatorRight());
  ShowOn(_w.icHazard, c && c->hazard());
  ShowOn(_w.icWiper, c && c->wiper());
  int headlight = c ? static_cast<int>(c->headlight()) : 0;
  for (size_t i = 0; i < _w.icHeadlight.size(); ++i)
    if (_w.icHeadlight[i]) _w.icHeadlight[i]->SetActive(static_cast<int>(i) == headlight);
}

void CanvasVehicle::OnIndicatorLeft() {
  if (auto* c = _controls.controls()) c->ToggleIndicatorLeft();
}

void CanvasVehicle::OnIndicatorRight() {
  if (auto* c = _controls.controls()) c->ToggleIndicatorRight();
}

void CanvasVehicle::OnHazard() {
  if (auto* c = _controls.controls()) c->ToggleHazard();
}

void CanvasVehicle::OnWiper() {
  if (auto* c = _controls.controls()) c->SetWiper(!c->wiper());
}

void CanvasVehicle::OnHeadlight() {
  if (auto* c = _controls.controls()) c->CycleHeadlight();
}

void CanvasVehicle::OnHorn() {
  if (auto* c = _controls.controls()) c->SoundHorn();
}

void CanvasVehicle::Tint(engine::Slider* slider, engine::Image* fill) {
  if (!slider || !fill) return;
  float t = slider->maxValue != 0 ? glm::clamp(slider->value() / slider->maxValue, 0.0f, 1.0f) : 0.0f;
  fill->color = {1.0f - t, t, 0.0f, 1.0f};
}

void CanvasVehicle::Update() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (_timeToUpdate > 0) {
    _timeToUpdate -= engine::Time::deltaTime();
    return;
  }
  _timeToUpdate = kRefresh;
  // The readout shows whole km/h, so it is written out again only when that number changes.
  if (double speed = std::round(car->Speed());
      _w.textSpeed && !(speed == shownSpeed_ && _w.textSpeed == speedText_)) {
    _w.textSpeed->text = NumberFormat::N0(speed);
    shownSpeed_ = speed;
    speedText_ = _w.textSpeed;
  }
  if (_w.sliderFuel) _w.sliderFuel->SetValue(car->Fuel());
  if (_w.sliderHealth && gameManager()) _w.sliderHealth->SetValue(gameManager()->GameplayData().Health);
  Tint(_w.sliderFuel.get(), _w.sliderFuelFill.get());
  Tint(_w.sliderHealth.get(), _w.sliderHealthFill.get());
}

}  // namespace game
