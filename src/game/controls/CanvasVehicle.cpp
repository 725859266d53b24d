#include "game/controls/CanvasVehicle.h"

#include <cmath>

#include "engine/Time.h"
#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/ui/NumberFormat.h"

namespace game {

void CanvasVehicle::InitUI() {
  if (btnIndicatorLeft) btnIndicatorLeft->onClick.AddListener([this] { OnIndicatorLeft(); });
  if (btnIndicatorRight) btnIndicatorRight->onClick.AddListener([this] { OnIndicatorRight(); });
  if (btnHazard) btnHazard->onClick.AddListener([this] { OnHazard(); });
  if (btnWiper) btnWiper->onClick.AddListener([this] { OnWiper(); });
  if (btnHeadlight) btnHeadlight->onClick.AddListener([this] { OnHeadlight(); });
  if (btnHorn) btnHorn->onClick.AddListener([this] { OnHorn(); });
}

void CanvasVehicle::ShowOn(std::vector<engine::Ref<engine::GameObject>>& icons, bool on) {
  if (icons.size() > 1 && icons[1]) icons[1]->SetActive(on);
}

void CanvasVehicle::ShowIndicatorIcons() {
  ShowOn(icIndicatorLeft, _stateSignLeft);
  ShowOn(icIndicatorRight, _stateSignRight);
}

void CanvasVehicle::OnIndicatorLeft() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (_stateSignRight) {
    car->OnClick_SignLight("right", false);
    _stateSignRight = false;
  }
  car->OnClick_SignLight("left", !_stateSignLeft);
  _stateSignLeft = !_stateSignLeft;
  ShowIndicatorIcons();
}

void CanvasVehicle::OnIndicatorRight() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (_stateSignLeft) {
    car->OnClick_SignLight("left", false);
    _stateSignLeft = false;
  }
  car->OnClick_SignLight("right", !_stateSignRight);
  _stateSignRight = !_stateSignRight;
  ShowIndicatorIcons();
}

void CanvasVehicle::OnHazard() {
  PlayerCar* car = playerCar();
  if (!car) return;
  car->OnClick_SignLight("both", !_stateHazard);
  _stateHazard = !_stateHazard;
  ShowOn(icHazard, _stateHazard);
}

void CanvasVehicle::OnWiper() {
  PlayerCar* car = playerCar();
  if (!car) return;
  car->OnClick_Wiper(!_stateWiper);
  _stateWiper = !_stateWiper;
  ShowOn(icWiper, _stateWiper);
}

void CanvasVehicle::OnHeadlight() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (_stateHeadLight == 0) {
    car->OnClick_Headlight(1);
    _stateHeadLight = 1;
  } else if (_stateHeadLight == 1) {
    car->OnClick_Headlight(2);
    _stateHeadLight = 2;
  } else if (_stateHeadLight == 2) {
    car->OnClick_Headlight(0);
    _stateHeadLight = 0;
  } else {
    return;
  }
  for (size_t i = 0; i < icHeadlight.size(); ++i)
    if (icHeadlight[i]) icHeadlight[i]->SetActive(static_cast<int>(i) == _stateHeadLight);
}

void CanvasVehicle::OnHorn() {
  if (playerCar()) playerCar()->OnClick_PlayHorn();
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
  if (double speed = std::round(car->Speed()); textSpeed && !(speed == shownSpeed_ && textSpeed == speedText_)) {
    textSpeed->text = NumberFormat::N0(speed);
    shownSpeed_ = speed;
    speedText_ = textSpeed;
  }
  if (sliderFuel) sliderFuel->SetValue(car->Fuel());
  if (sliderHealth && gameManager()) sliderHealth->SetValue(gameManager()->GameplayData().Health);
  Tint(sliderFuel.get(), sliderFuelFill.get());
  Tint(sliderHealth.get(), sliderHealthFill.get());
}

}  // namespace game
