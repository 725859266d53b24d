#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The dashboard row: indicators (one side at a time), hazard lights, wipers, the headlight cycle
// off → low → high → off and the horn, each button's icon following its state; and the speed,
// fuel and condition readouts, refreshed once a second.
class CanvasVehicle : public engine::Component, public UsesDriveSession {
 public:
  static constexpr float kRefresh = 1.0f;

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
  bool _stateSignLeft = false;
  bool _stateSignRight = false;
  bool _stateWiper = false;
  bool _stateHazard = false;
  std::int32_t _stateHeadLight = 0;
  float _timeToUpdate = kRefresh;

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
  void ShowIndicatorIcons();
  static void Tint(engine::Slider* slider, engine::Image* fill);
  double shownSpeed_ = -1;
  engine::Ref<engine::Text> speedText_;  // the readout it was written to
};

}  // namespace game
