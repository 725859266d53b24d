#include "game/controls/DrivingControls.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
#include "game/hud/GameManagerUI.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.10f, 0.75f};
constexpr glm::vec4 kOn{0.98f, 0.70f, 0.12f, 1.0f};

engine::Image& Placed(const std::string& name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& sprite, glm::vec4 color = kPanel) {
  engine::Image& image = Widgets::Box(name, parent, position, size, color, sprite);
  auto& rt = engine::RectTransform::Of(image.gameObject());
  rt.anchorMin = rt.anchorMax = anchor;
  return image;
}

// A control held down like a pedal: `value(1)` on press, `value(0)` on release.
void Hold(engine::GameObject& go, std::function<void(float)> value) {
  auto& trigger = go.AddComponent<engine::EventTrigger>();
  trigger.AddListener(engine::EventTriggerType::PointerDown, [value](engine::PointerEventData&) { value(1); });
  trigger.AddListener(engine::EventTriggerType::PointerUp, [value](engine::PointerEventData&) { value(0); });
}

// A dashboard button with an "off" and an "on" icon (element 1 shows the on state).
engine::Button& DashButton(const std::string& name, engine::Transform& parent, float x, const std::string& icon,
                           std::vector<engine::Ref<engine::GameObject>>* icons) {
  engine::Image& back = Widgets::Box(name, parent, {x, 0}, {110, 110}, kPanel, "rounded");
  // The headlight brings its own three icons.
  if (icon.empty()) return back.gameObject().AddComponent<engine::Button>();
  engine::Image& off = Widgets::Box("off", back.transform(), {0, 0}, {70, 70}, Widgets::kWhite, icon);
  off.raycastTarget = false;
  if (icons) {
    engine::Image& on = Widgets::Box("on", back.transform(), {0, 0}, {70, 70}, kOn, icon);
    on.raycastTarget = false;
    on.gameObject().SetActive(false);
    *icons = {&off.gameObject(), &on.gameObject()};
  }
  return back.gameObject().AddComponent<engine::Button>();
}

engine::Slider& Bar(const std::string& name, engine::Transform& parent, glm::vec2 position, const std::string& icon,
                    engine::Image*& fill) {
  engine::Image& back = Widgets::Box(name, parent, position, {300, 36}, kPanel, "rounded");
  Widgets::Box("icon", back.transform(), {-185, 0}, {44, 44}, Widgets::kWhite, icon).raycastTarget = false;
  auto& fillGo = engine::GameObject::Create("Fill", &back.transform());
  auto& fillRect = engine::RectTransform::Of(fillGo);
  fillRect.Stretch({4, 4}, {4, 4});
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
  auto& dashRect = engine::RectTransform::Of(dashGo);
  dashRect.anchorMin = dashRect.anchorMax = {0.5f, 0.0f};
  dashRect.anchoredPosition = {0, 90};
  dashRect.sizeDelta = {900, 300};
  engine::Transform& row = dashGo.transform();
  CanvasVehicle::Widgets w;
  w.btnIndicatorLeft = &DashButton("btnIndicatorLeft", row, -325, "icon_indicator_left", &w.icIndicatorLeft);
  w.btnHazard = &DashButton("btnHazard", row, -195, "icon_hazard", &w.icHazard);
  w.btnWiper = &DashButton("btnWiper", row, -65, "icon_wiper", &w.icWiper);
  engine::Button& headlight = DashButton("btnHeadlight", row, 65, "", nullptr);
  w.btnHeadlight = &headlight;
  for (const char* state : {"off", "low", "high"}) {
    engine::Image& ic = Widgets::Box(state, headlight.transform(), {0, 0}, {70, 70}, Widgets::kWhite,
                                     std::string("icon_headlight_") + state);
    ic.raycastTarget = false;
    ic.gameObject().SetActive(w.icHeadlight.empty());
    w.icHeadlight.emplace_back(&ic.gameObject());
  }
  w.btnHorn = &DashButton("btnHorn", row, 195, "icon_horn", nullptr);
  w.btnIndicatorRight = &DashButton("btnIndicatorRight", row, 325, "icon_indicator_right", &w.icIndicatorRight);
  engine::Text& textSpeed = Widgets::Label("textSpeed", row, {0, 110}, {240, 80}, "0", 60);
  textSpeed.bold = true;
  w.textSpeed = &textSpeed;
  engine::Image *fuelFill, *healthFill;
  w.sliderFuel = &Bar("sliderFuel", row, {-260, 110}, "icon_fuel", fuelFill);
  w.sliderHealth = &Bar("sliderHealth", row, {260, 110}, "icon_health", healthFill);
  w.sliderFuelFill = fuelFill;
  w.sliderHealthFill = healthFill;
  return dashGo.AddComponent<CanvasVehicle>(std::move(w));
}

// A key on the controls' edge that shows its state by tint.
template <class Key>
Key& ToggleKey(const std::string& name, engine::Transform& root, glm::vec2 anchor, glm::vec2 position,
               const std::string& icon, bool state) {
  engine::Image& image = Placed(name, root, anchor, position, {140, 140}, icon);
  image.gameObject().AddComponent<engine::Button>();
  ToggleButton::Def look;
  look.image = &image;
  look.useColorInstead = true;
  look.state = state;
  return image.gameObject().AddComponent<Key>(std::move(look));
}

// The gear lever: R at the bottom, N, D at the top.
SliderGear& BuildGearLever(engine::Transform& root) {
  engine::Image& gearImg = Placed("SliderGear", root, {1, 0}, {-290, 250}, {110, 320}, "rounded");
  auto& gearSlider = gearImg.gameObject().AddComponent<engine::Slider>();
  gearSlider.minValue = -1;
  gearSlider.maxValue = 1;
  gearSlider.wholeNumbers = true;
  gearSlider.direction = engine::Slider::Direction::BottomToTop;
  gearSlider.SetValueWithoutNotify(0);
  // The letter sits above the lever (in its middle the knob of N would cover it), on a dark
  // plate so it reads over a bright street.
  Widgets::Box("textGearBack", gearImg.transform(), {0, 205}, {100, 84}, kPanel, "rounded").raycastTarget = false;
  engine::Text& textGear = Widgets::Label("textGear", gearImg.transform(), {0, 205}, {100, 80}, "N", 60);
  textGear.bold = true;
  return gearImg.gameObject().AddComponent<SliderGear>(&textGear);
}

// The pedals of one steering layout, writing through `pedals` (an InputType… component).
template <class Layout>
void Pedals(engine::GameObject& layout, Layout& pedals) {
  Hold(Placed("btnBrake", layout.transform(), {1, 0}, {-420, 110}, {150, 200}, "pedal_brake").gameObject(),
       [&pedals](float v) { pedals.SetBrake(v); });
  Hold(Placed("btnGas", layout.transform(), {1, 0}, {-120, 140}, {150, 260}, "pedal_gas").gameObject(),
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
  Hold(Placed("btnLeft", typeArrow.transform(), {0, 0}, {130, 150}, {200, 200}, "arrow_left").gameObject(),
       [held, steerBy](float v) { held->x = v; steerBy(); });
  Hold(Placed("btnRight", typeArrow.transform(), {0, 0}, {360, 150}, {200, 200}, "arrow_right").gameObject(),
       [held, steerBy](float v) { held->y = v; steerBy(); });
  Pedals(typeArrow, arrow);
  return arrow;
}

// Our own third layout for the "analog" setting: a thumb stick where the wheel would be.
AnalogStick& BuildStick(engine::GameObject& typeAnalog, InputTypeAnalog& analog) {
  engine::Image& stickImg = Placed("Stick", typeAnalog.transform(), {0, 0}, {250, 230}, {340, 340}, "circle", kPanel);
  engine::Image& knobImg = Widgets::Box("Knob", stickImg.transform(), {0, 0}, {150, 150}, Widgets::kWhite, "circle");
  knobImg.raycastTarget = false;
  auto& stick = stickImg.gameObject().AddComponent<AnalogStick>(
      AnalogStick::Def{.knob = &engine::RectTransform::Of(knobImg.gameObject()), .radius = 120});
  Pedals(typeAnalog, analog);
  return stick;
}

}  // namespace

DrivingControls::Parts DrivingControls::Build(GameManagerUI& hud) {
  engine::BuildScope scope;
  Parts parts{};
  auto& root = engine::GameObject::Create("CanvasControls");
  root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  engine::RectTransform::Of(root);
  parts.dashboard = &BuildDashboard(root.transform());

  // Engine and handbrake keys on the left and right, above the steering layout; a new vehicle
  // stands with the handbrake on.
  parts.engine = &ToggleKey<ButtonEngine>("btnEngine", root.transform(), {0, 0}, {100, 420}, "icon_engine", false);
  parts.handbrake =
      &ToggleKey<ButtonHandbrake>("btnHandbrake", root.transform(), {1, 0}, {-100, 420}, "icon_handbrake", true);
  if (hud.btnDriverOut) parts.handbrake->BindDriverWalk(&hud.btnDriverOut->gameObject());
  parts.gear = &BuildGearLever(root.transform());

  // The steering layouts.
  auto& inputType = Widgets::Full("InputType", root.transform());
  auto& typeArrow = Widgets::Full("TypeArrow", inputType.transform());
  parts.arrow = &BuildArrows(typeArrow);
  auto& typeSteer = Widgets::Full("TypeSteer", inputType.transform());
  engine::Image& wheelImg =
      Placed("SteeringWheel", typeSteer.transform(), {0, 0}, {250, 230}, {380, 380}, "wheel", Widgets::kWhite);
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

  parts.panel = &root.AddComponent<ControlPanel>(ControlPanel::Widgets{
      parts.engine, parts.handbrake, parts.gear, parts.arrow, parts.steer, parts.analog, parts.dashboard,
      hud.btnDriverOut, hud.btnDriverIn});
  engine::Ref<engine::Button> resume;
  if (hud.windowPause)
    if (engine::Transform* t = hud.windowPause->transform().Find("btnResume"))
      resume = t->gameObject().GetComponent<engine::Button>();
  parts.keyboard =
      &root.AddComponent<KeyboardDriving>(KeyboardDriving::Widgets{parts.panel, hud.btnCamera, hud.btnPause, resume, &hud});
  return parts;
}

}  // namespace game
