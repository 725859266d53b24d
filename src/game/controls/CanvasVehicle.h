#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveSession.h"
#include "vehicle/DriveControls.h"

namespace game {

// The dashboard row: indicators, hazard lights, wipers, the headlight cycle and the horn work
// the vehicle's DriveControls, and each button's icon shows what the controls hold; and the
// speed, fuel and condition readouts, refreshed once a second.
class CanvasVehicle : public engine::Component, public UsesDriveSession {
 public:
  static constexpr float kRefresh = 1.0f;

  // The row's widgets, given when it is made. Icon sets: element 1 is the "on" icon; the
  // headlight has one icon per state (off, low, high).
  struct Widgets {
    engine::Ref<engine::Button> btnIndicatorLeft;
    engine::Ref<engine::Button> btnIndicatorRight;
    engine::Ref<engine::Button> btnHorn;
    engine::Ref<engine::Button> btnWiper;
    engine::Ref<engine::Button> btnHazard;
    engine::Ref<engine::Button> btnHeadlight;
    std::vector<engine::Ref<engine::GameObject>> icIndicatorLeft;
    std::vector<engine::Ref<engine::GameObject>> icIndicatorRight;
    std::vector<engine::Ref<engine::GameObject>> icWiper;
    std::vector<engine::Ref<engine::GameObject>> icHazard;
    std::vector<engine::Ref<engine::GameObject>> icHeadlight;
    engine::Ref<engine::Text> textSpeed;
    engine::Ref<engine::Slider> sliderFuel;
    engine::Ref<engine::Slider> sliderHealth;
    engine::Ref<engine::Image> sliderFuelFill;
    engine::Ref<engine::Image> sliderHealthFill;
  };

  explicit CanvasVehicle(Widgets widgets = {}) : w_(std::move(widgets)) {}

  const Widgets& widgets() const { return w_; }
  // Works and shows `controls` from now on; null leaves the row without a vehicle.
  void Bind(vehicle::DriveControls* controls);

  void InitUI();
  void OnIndicatorLeft();
  void OnIndicatorRight();
  void OnHazard();
  void OnWiper();
  void OnHeadlight();
  void OnHorn();

 protected:
  void Awake() override { InitUI(); }
  void Update() override;

 private:
  static void ShowOn(std::vector<engine::Ref<engine::GameObject>>& icons, bool on);
  void ShowState();
  static void Tint(engine::Slider* slider, engine::Image* fill);
  Widgets w_;
  vehicle::DriveControls::Subscription controls_;
  float timeToUpdate_ = kRefresh;
  double shownSpeed_ = -1;
  engine::Ref<engine::Text> speedText_;  // the readout it was written to
};

}  // namespace game
