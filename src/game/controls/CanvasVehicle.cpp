/*
 * Button presses go to the bound DriveControls and draw nothing themselves; the controls' change
 * callback runs ShowState, which sets the icons from what the controls now hold. Separately,
 * Update refreshes speed, fuel and condition from the player's car and the game manager on a
 * timer.
 */
#include "game/controls/CanvasVehicle.h"

#include <cmath>

#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/NumberFormat.h"

namespace game {

void CanvasVehicle::InitUI() {
  if (w_.btnIndicatorLeft) w_.btnIndicatorLeft->onClick.AddListener([this] { OnIndicatorLeft(); });
  if (w_.btnIndicatorRight) w_.btnIndicatorRight->onClick.AddListener([this] { OnIndicatorRight(); });
  if (w_.btnHazard) w_.btnHazard->onClick.AddListener([this] { OnHazard(); });
  if (w_.btnWiper) w_.btnWiper->onClick.AddListener([this] { OnWiper(); });
  if (w_.btnHeadlight) w_.btnHeadlight->onClick.AddListener([this] { OnHeadlight(); });
  if (w_.btnHorn) w_.btnHorn->onClick.AddListener([this] { OnHorn(); });
}

void CanvasVehicle::Bind(vehicle::DriveControls* controls) {
  controls_.Bind(controls, [this](vehicle::DriveControls::Change) { ShowState(); });
  ShowState();
}

// Element 0 is left alone, and a set with fewer than two icons is skipped.
void CanvasVehicle::ShowOn(std::vector<engine::Ref<engine::GameObject>>& icons, bool on) {
  if (icons.size() > 1 && icons[1]) icons[1]->SetActive(on);
}

void CanvasVehicle::ShowState() {
  const vehicle::DriveControls* c = controls_.controls();
  ShowOn(w_.icIndicatorLeft, c && c->indicatorLeft());
  ShowOn(w_.icIndicatorRight, c && c->indicatorRight());
  ShowOn(w_.icHazard, c && c->hazard());
  ShowOn(w_.icWiper, c && c->wiper());
  // Without a vehicle the headlight counts as state 0, so icon 0 shows; otherwise it is the icon
  // whose index equals the state.
  int headlight = c ? static_cast<int>(c->headlight()) : 0;
  for (size_t i = 0; i < w_.icHeadlight.size(); ++i)
    if (w_.icHeadlight[i]) w_.icHeadlight[i]->SetActive(static_cast<int>(i) == headlight);
}

void CanvasVehicle::OnIndicatorLeft() {
  if (auto* c = controls_.controls()) c->ToggleIndicatorLeft();
}

void CanvasVehicle::OnIndicatorRight() {
  if (auto* c = controls_.controls()) c->ToggleIndicatorRight();
}

void CanvasVehicle::OnHazard() {
  if (auto* c = controls_.controls()) c->ToggleHazard();
}

void CanvasVehicle::OnWiper() {
  if (auto* c = controls_.controls()) c->SetWiper(!c->wiper());
}

void CanvasVehicle::OnHeadlight() {
  if (auto* c = controls_.controls()) c->CycleHeadlight();
}

void CanvasVehicle::OnHorn() {
  if (auto* c = controls_.controls()) c->SoundHorn();
}

void CanvasVehicle::Tint(engine::Slider* slider, engine::Image* fill) {
  if (!slider || !fill) return;
  // A value of 25 out of 100 gives t = 0.25, so red 0.75 and green 0.25; a maximum of 0 skips the
  // division and shows full red.
  float t = slider->maxValue != 0 ? glm::clamp(slider->value() / slider->maxValue, 0.0f, 1.0f) : 0.0f;
  fill->color = {1.0f - t, t, 0.0f, 1.0f};
}

void CanvasVehicle::Update() {
  PlayerCar* car = playerCar();
  if (!car) return;
  // The frame that uses up the timer still returns, so the readouts refresh on the frame after it,
  // slightly more than kRefresh seconds apart.
  if (timeToUpdate_ > 0) {
    timeToUpdate_ -= engine::Time::deltaTime();
    return;
  }
  timeToUpdate_ = kRefresh;
  // The readout shows whole km/h, so it is written out again only when that number changes.
  if (double speed = std::round(car->Speed()); w_.textSpeed && !(speed == shownSpeed_ && w_.textSpeed == speedText_)) {
    w_.textSpeed->text = NumberFormat::N0(speed);
    shownSpeed_ = speed;
    // Kept with the number so that a replaced readout is written even when the speed is unchanged.
    speedText_ = w_.textSpeed;
  }
  if (w_.sliderFuel) w_.sliderFuel->SetValue(car->Fuel());
  if (w_.sliderHealth && gameManager()) w_.sliderHealth->SetValue(gameManager()->GameplayData().Health);
  // Tinted after SetValue so the colours match the new values.
  Tint(w_.sliderFuel.get(), w_.sliderFuelFill.get());
  Tint(w_.sliderHealth.get(), w_.sliderHealthFill.get());
}

}  // namespace game
