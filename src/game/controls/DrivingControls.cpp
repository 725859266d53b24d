#include "game/controls/DrivingControls.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/AnalogStick.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/ButtonInDriver.h"
#include "game/controls/ButtonOutDriver.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/InputTypeAnalog.h"
#include "game/controls/InputTypeArrow.h"
#include "game/controls/InputTypeChooser.h"
#include "game/controls/InputTypeSteer.h"
#include "game/controls/KeyboardDriving.h"
#include "game/controls/MySteerInput.h"
#include "game/controls/SliderGear.h"
#include "game/controls/TouchControlsVisibility.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/HudLayout.h"
#include "game/ui/VerbatimText.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.10f, 0.75f};
constexpr glm::vec4 kOn{0.98f, 0.70f, 0.12f, 1.0f};
constexpr glm::vec4 kTextRing{0.0f, 0.0f, 0.0f, 0.85f};

// The dashboard at the bottom centre: six keys in a row, the gauges and the speed above them. It
// is narrow enough to leave the steering on its left and the pedals on its right clear at 4:3.
constexpr glm::vec2 kDashboard{700, 250};
constexpr float kDashKey = 100;
constexpr float kDashIcon = 64;
constexpr float kDashPitch = 116;
constexpr float kDashRowY = -kDashboard.y / 2 + kDashKey / 2;
constexpr float kBarX = 160;

// The bottom corners, as insets from the safe margin. Left: the steering layouts and above them
// the engine key (the HUD's step-out button sits right of it). Right: the gas pedal in the corner,
// the brake left of it, the handbrake over the brake and the gear lever over the gas.
constexpr float kEngineKey = 130;
constexpr glm::vec2 kEngineInset{0, 400};
constexpr glm::vec2 kHandbrakeInset{180, 250};
constexpr glm::vec2 kGearLever{110, 300};
constexpr glm::vec2 kGearInset{20, 300};
constexpr glm::vec2 kGas{150, 260};
constexpr glm::vec2 kBrake{150, 200};
constexpr glm::vec2 kBrakeInset{170, 0};
constexpr float kArrow = 180;
constexpr float kWheel = 340;
constexpr float kStick = 320;

engine::Image& Placed(const std::string& name, engine::Transform& parent, HudLayout::Edge edge, glm::vec2 inset,
                      glm::vec2 size, const std::string& sprite, glm::vec4 color = kPanel) {
  engine::Image& image = Widgets::Box(name, parent, {0, 0}, size, color, sprite);
  HudLayout::Place(image.gameObject(), edge, inset, size);
  return image;
}

// A control held down like a pedal: `value(1)` on press, `value(0)` on release.
void Hold(engine::GameObject& go, std::function<void(float)> value) {
  // Each listener keeps its own copy of the callback, so whatever the callback captures by
  // reference must outlive the trigger.
  auto& trigger = go.AddComponent<engine::EventTrigger>();
  trigger.AddListener(engine::EventTriggerType::PointerDown, [value](engine::PointerEventData&) { value(1); });
  trigger.AddListener(engine::EventTriggerType::PointerUp, [value](engine::PointerEventData&) { value(0); });
}

// A dashboard button with an "off" and an "on" icon (element 1 shows the on state).
engine::Button& DashButton(const std::string& name, engine::Transform& parent, float x, const std::string& icon,
                           std::vector<engine::Ref<engine::GameObject>>* icons) {
  engine::Image& back = Widgets::Box(name, parent, {x, kDashRowY}, glm::vec2(kDashKey), kPanel, "rounded");
  // The headlight brings its own three icons.
  if (icon.empty()) return back.gameObject().AddComponent<engine::Button>();
  engine::Image& off = Widgets::Box("off", back.transform(), {0, 0}, glm::vec2(kDashIcon), Widgets::kWhite, icon);
  off.raycastTarget = false;
  if (icons) {
    engine::Image& on = Widgets::Box("on", back.transform(), {0, 0}, glm::vec2(kDashIcon), kOn, icon);
    on.raycastTarget = false;
    on.gameObject().SetActive(false);
    *icons = {&off.gameObject(), &on.gameObject()};
  }
  return back.gameObject().AddComponent<engine::Button>();
}

// A gauge on a dark plate that holds its icon too, so neither fades into a bright street.
engine::Slider& Bar(const std::string& name, engine::Transform& parent, glm::vec2 position, const std::string& icon,
                    engine::Image*& fill) {
  engine::Image& plate = Widgets::Box(name + "Plate", parent, position, {290, 48}, kPanel, "rounded");
  plate.raycastTarget = false;
  Widgets::Box("icon", plate.transform(), {-118, 0}, {38, 38}, Widgets::kWhite, icon).raycastTarget = false;
  engine::Image& back = Widgets::Box(name, parent, position + glm::vec2(22, 0), {230, 28}, {0, 0, 0, 0.5f}, "rounded");
  auto& fillGo = engine::GameObject::Create("Fill", &back.transform());
  auto& fillRect = engine::RectTransform::Of(fillGo);
  fillRect.Stretch({3, 3}, {3, 3});
  fill = &fillGo.AddComponent<engine::Image>();
  fill->raycastTarget = false;
  auto& slider = back.gameObject().AddComponent<engine::Slider>();
  slider.fillRect = &fillRect;
  slider.interactable = false;  // a gauge, not a control
  slider.SetValueWithoutNotify(1);
  return slider;
}

// The dashboard row along the bottom centre, readouts above it.
CanvasVehicle& BuildDashboard(engine::Transform& root) {
  auto& dashGo = engine::GameObject::Create("Dashboard", &root);
  HudLayout::Place(dashGo, HudLayout::Edge::Bottom, {0, 0}, kDashboard);
  engine::Transform& row = dashGo.transform();
  CanvasVehicle::Widgets w;
  w.btnIndicatorLeft =
      &DashButton("btnIndicatorLeft", row, -2.5f * kDashPitch, "icon_indicator_left", &w.icIndicatorLeft);
  w.btnHazard = &DashButton("btnHazard", row, -1.5f * kDashPitch, "icon_hazard", &w.icHazard);
  w.btnWiper = &DashButton("btnWiper", row, -0.5f * kDashPitch, "icon_wiper", &w.icWiper);
  engine::Button& headlight = DashButton("btnHeadlight", row, 0.5f * kDashPitch, "", nullptr);
  w.btnHeadlight = &headlight;
  for (const char* state : {"off", "low", "high"}) {
    engine::Image& ic = Widgets::Box(state, headlight.transform(), {0, 0}, glm::vec2(kDashIcon), Widgets::kWhite,
                                     std::string("icon_headlight_") + state);
    ic.raycastTarget = false;
    ic.gameObject().SetActive(w.icHeadlight.empty());
    w.icHeadlight.emplace_back(&ic.gameObject());
  }
  w.btnHorn = &DashButton("btnHorn", row, 1.5f * kDashPitch, "icon_horn", nullptr);
  w.btnIndicatorRight =
      &DashButton("btnIndicatorRight", row, 2.5f * kDashPitch, "icon_indicator_right", &w.icIndicatorRight);
  // The speed on its own plate, with its unit beside it.
  float speedY = kDashboard.y / 2 - 40;
  Widgets::Box("textSpeedPlate", row, {0, speedY}, {270, 76}, kPanel, "rounded").raycastTarget = false;
  engine::Text& textSpeed = Widgets::Label("textSpeed", row, {-50, speedY}, {140, 76}, "0", 56);
  textSpeed.bold = true;
  textSpeed.alignment = engine::TextAnchor::MiddleRight;
  w.textSpeed = &textSpeed;
  engine::Text& unit = Widgets::KeyLabel("textSpeedUnit", row, {80, speedY - 6}, {100, 60}, "hud.kmh", 30);
  unit.alignment = engine::TextAnchor::MiddleLeft;
  engine::Image *fuelFill, *healthFill;
  float barY = kDashRowY + kDashKey / 2 + 40;
  w.sliderFuel = &Bar("sliderFuel", row, {-kBarX, barY}, "icon_fuel", fuelFill);
  w.sliderHealth = &Bar("sliderHealth", row, {kBarX, barY}, "icon_health", healthFill);
  w.sliderFuelFill = fuelFill;
  w.sliderHealthFill = healthFill;
  return dashGo.AddComponent<CanvasVehicle>(std::move(w));
}

// A key on the controls' edge that shows its state by tint.
template <class Key>
Key& ToggleKey(const std::string& name, engine::Transform& root, HudLayout::Edge edge, glm::vec2 inset,
               const std::string& icon, bool state) {
  engine::Image& image = Placed(name, root, edge, inset, glm::vec2(kEngineKey), icon);
  image.gameObject().AddComponent<engine::Button>();
  ToggleButton::Def look;
  look.image = &image;
  look.useColorInstead = true;
  look.state = state;
  return image.gameObject().AddComponent<Key>(std::move(look));
}

// The gear lever: R at the bottom, N, D at the top.
SliderGear& BuildGearLever(engine::Transform& root) {
  engine::Image& gearImg = Placed("SliderGear", root, HudLayout::Edge::BottomRight, kGearInset, kGearLever, "rounded");
  auto& gearSlider = gearImg.gameObject().AddComponent<engine::Slider>();
  gearSlider.minValue = -1;
  gearSlider.maxValue = 1;
  gearSlider.wholeNumbers = true;
  gearSlider.direction = engine::Slider::Direction::BottomToTop;
  gearSlider.SetValueWithoutNotify(0);
  // The letter sits above the lever (in its middle the knob of N would cover it), on a dark
  // plate so it reads over a bright street.
  float labelY = kGearLever.y / 2 + 72;  // clear of the knob at D
  engine::Image& plate = Widgets::Box("textGearBack", gearImg.transform(), {0, labelY}, {100, 84}, kPanel, "rounded");
  plate.raycastTarget = false;
  engine::Text& textGear = Widgets::Label("textGear", gearImg.transform(), {0, labelY}, {100, 80}, "N", 60);
  // P, R, N, D read the same in every language, as on the lever.
  textGear.gameObject().AddComponent<VerbatimText>("the gear's letter");
  // The letter stays when the on-screen lever hides for the keys: it is the gear readout too.
  for (engine::GameObject* letter : {&plate.gameObject(), &textGear.gameObject()})
    letter->AddComponent<engine::CanvasGroup>().ignoreParentGroups = true;
  textGear.bold = true;
  return gearImg.gameObject().AddComponent<SliderGear>(&textGear);
}

// The pedals of one steering layout, writing through `pedals` (an InputType… component).
template <class Layout>
void Pedals(engine::GameObject& layout, Layout& pedals) {
  Hold(Placed("btnBrake", layout.transform(), HudLayout::Edge::BottomRight, kBrakeInset, kBrake, "pedal_brake")
           .gameObject(),
       [&pedals](float v) { pedals.SetBrake(v); });
  Hold(Placed("btnGas", layout.transform(), HudLayout::Edge::BottomRight, {0, 0}, kGas, "pedal_gas").gameObject(),
       [&pedals](float v) { pedals.SetGas(v); });
}

InputTypeArrow& BuildArrows(engine::GameObject& typeArrow) {
  auto& arrow = typeArrow.AddComponent<InputTypeArrow>();
  // Both arrows held cancel out, and letting one go leaves the other steering.
  auto held = std::make_shared<glm::vec2>(0.0f);
  engine::Ref<InputTypeArrow> arrowRef(&arrow);
  auto steerBy = [held, arrowRef] {
    if (arrowRef) arrowRef->SetHorz(held->y - held->x);
  };
  Hold(Placed("btnLeft", typeArrow.transform(), HudLayout::Edge::BottomLeft, {0, 20}, glm::vec2(kArrow), "arrow_left")
           .gameObject(),
       [held, steerBy](float v) {
         held->x = v;
         steerBy();
       });
  Hold(Placed("btnRight", typeArrow.transform(), HudLayout::Edge::BottomLeft, {kArrow + 20, 20}, glm::vec2(kArrow),
              "arrow_right")
           .gameObject(),
       [held, steerBy](float v) {
         held->y = v;
         steerBy();
       });
  Pedals(typeArrow, arrow);
  return arrow;
}

// Our own third layout for the "analog" setting: a thumb stick where the wheel would be.
AnalogStick& BuildStick(engine::GameObject& typeAnalog, InputTypeAnalog& analog) {
  engine::Image& stickImg = Placed("Stick", typeAnalog.transform(), HudLayout::Edge::BottomLeft, {30, 30},
                                   glm::vec2(kStick), "circle", kPanel);
  engine::Image& knobImg = Widgets::Box("Knob", stickImg.transform(), {0, 0}, {150, 150}, Widgets::kWhite, "circle");
  knobImg.raycastTarget = false;
  auto& stick = stickImg.gameObject().AddComponent<AnalogStick>(
      AnalogStick::Def{.knob = &engine::RectTransform::Of(knobImg.gameObject()), .radius = 120});
  Pedals(typeAnalog, analog);
  return stick;
}

}  // namespace

DrivingControls::Parts DrivingControls::Build(GameManagerUI& hud, engine::Button* resetRoad) {
  engine::BuildScope scope;
  Parts parts{};
  auto& root = engine::GameObject::Create("CanvasControls");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = kSortOrder;
  canvas.textOutline = kTextRing;
  engine::RectTransform::Of(root);
  parts.dashboard = &BuildDashboard(root.transform());

  // Engine and handbrake keys on the left and right, above the steering layout; a new vehicle
  // stands with the handbrake on.
  parts.engine = &ToggleKey<ButtonEngine>("btnEngine", root.transform(), HudLayout::Edge::BottomLeft, kEngineInset,
                                          "icon_engine", false);
  parts.handbrake = &ToggleKey<ButtonHandbrake>("btnHandbrake", root.transform(), HudLayout::Edge::BottomRight,
                                                kHandbrakeInset, "icon_handbrake", true);
  if (hud.btnDriverOut) parts.handbrake->BindDriverWalk(&hud.btnDriverOut->gameObject());
  parts.gear = &BuildGearLever(root.transform());

  // The steering layouts.
  auto& inputType = Widgets::Full("InputType", root.transform());
  auto& typeArrow = Widgets::Full("TypeArrow", inputType.transform());
  parts.arrow = &BuildArrows(typeArrow);
  auto& typeSteer = Widgets::Full("TypeSteer", inputType.transform());
  engine::Image& wheelImg = Placed("SteeringWheel", typeSteer.transform(), HudLayout::Edge::BottomLeft, {20, 20},
                                   glm::vec2(kWheel), "wheel", Widgets::kWhite);
  parts.wheel = &wheelImg.gameObject().AddComponent<MySteerInput>();
  parts.steer = &wheelImg.gameObject().AddComponent<InputTypeSteer>();
  Pedals(typeSteer, *parts.steer);
  auto& typeAnalog = Widgets::Full("TypeAnalog", inputType.transform());
  parts.analog = &typeAnalog.AddComponent<InputTypeAnalog>();
  parts.stick = &BuildStick(typeAnalog, *parts.analog);
  parts.chooser = &inputType.AddComponent<InputTypeChooser>(InputTypeChooser::Layouts{&typeArrow, &typeSteer, &typeAnalog});

  // The HUD's driver buttons: exactly one shows at a time.
  if (hud.btnDriverOut && hud.btnDriverIn) {
    hud.btnDriverOut->gameObject().AddComponent<ButtonOutDriver>(&hud.btnDriverIn->gameObject());
    hud.btnDriverIn->gameObject().AddComponent<ButtonInDriver>(&hud.btnDriverOut->gameObject());
  }

  // What a finger works; the keys and a controller press it unseen.
  parts.visibility = &root.AddComponent<TouchControlsVisibility>(
      std::vector<engine::Ref<engine::GameObject>>{&inputType, &parts.gear->gameObject()});

  parts.panel = &root.AddComponent<ControlPanel>(ControlPanel::Widgets{
      parts.engine, parts.handbrake, parts.gear, parts.arrow, parts.steer, parts.analog, parts.dashboard,
      hud.btnDriverOut, hud.btnDriverIn});
  engine::Ref<engine::Button> resume;
  if (hud.windowPause)
    if (engine::Transform* t = hud.windowPause->transform().Find("btnResume"))
      resume = t->gameObject().GetComponent<engine::Button>();
  parts.keyboard = &root.AddComponent<KeyboardDriving>(
      KeyboardDriving::Widgets{parts.panel, hud.btnCamera, hud.btnPause, resume, &hud, resetRoad});
  return parts;
}

}  // namespace game
