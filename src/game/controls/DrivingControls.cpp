/*
 * Builds the drive's whole control canvas in code and connects its parts. The helpers at the top
 * make the recurring pieces: anchored images, held pedals, dashboard buttons and gauges. Build
 * first creates the visible objects, then hands references to them to the components that run
 * them: CanvasVehicle for the dashboard, InputTypeChooser for the three steering layouts,
 * ControlPanel for driving by program and KeyboardDriving on top of that panel. The HUD is passed
 * in already built; its driver, camera and pause buttons are linked here, and missing driver
 * buttons or a missing pause window are tolerated.
 */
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
#include "game/gameplay/GameManagerUI.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.10f, 0.75f};
constexpr glm::vec4 kOn{0.98f, 0.70f, 0.12f, 1.0f};

// Makes a box pinned to one point of its parent, with position as the offset from that point.
// Anchor {1, 0} with position {-100, 420} therefore means 100 left of the right edge and 420 above
// the bottom, whatever the screen width.
engine::Image& Placed(const std::string& name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size, const std::string& sprite, glm::vec4 color = kPanel) {
  engine::Image& image = Widgets::Box(name, parent, position, size, color, sprite);
  auto& rt = engine::RectTransform::Of(image.gameObject());
  // Equal anchors keep the box at its given size; anchors set apart would make it stretch with the
  // parent.
  rt.anchorMin = rt.anchorMax = anchor;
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
  // The plate carries the Button and takes the touches. With a null icons list only the plain icon
  // is made, which suits a button without a state such as the horn.
  engine::Image& back = Widgets::Box(name, parent, {x, 0}, {110, 110}, kPanel, "rounded");
  // The headlight brings its own three icons.
  if (icon.empty()) return back.gameObject().AddComponent<engine::Button>();
  engine::Image& off = Widgets::Box("off", back.transform(), {0, 0}, {70, 70}, Widgets::kWhite, icon);
  // The icon must not catch the touch meant for the plate behind it.
  off.raycastTarget = false;
  if (icons) {
    engine::Image& on = Widgets::Box("on", back.transform(), {0, 0}, {70, 70}, kOn, icon);
    on.raycastTarget = false;
    // Starts hidden to agree with CanvasVehicle, whose state flags all begin as false.
    on.gameObject().SetActive(false);
    *icons = {&off.gameObject(), &on.gameObject()};
  }
  return back.gameObject().AddComponent<engine::Button>();
}

// Builds a read-only gauge. The fill image is handed back through the reference so that
// CanvasVehicle can tint it as the value changes.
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
  // Shows 1 until CanvasVehicle writes the first real reading, about a second into the drive.
  slider.SetValueWithoutNotify(1);
  return slider;
}

}  // namespace

// Creates a new root canvas on every call and returns pointers to the components that other code
// needs. The HUD's button references are read during the call, so they have to be set beforehand;
// setting them later does not reach the controls built here.
DrivingControls::Parts DrivingControls::Build(GameManagerUI& hud) {
  engine::BuildScope scope;
  Parts parts{};
  auto& root = engine::GameObject::Create("CanvasControls");
  root.AddComponent<engine::Canvas>().sortOrder = kSortOrder;
  engine::RectTransform::Of(root);

  // Dashboard row along the bottom centre, readouts above it.
  auto& dashGo = engine::GameObject::Create("Dashboard", &root.transform());
  // Both anchors sit at the middle of the bottom edge, so the row stays centred on any screen
  // width.
  auto& dashRect = engine::RectTransform::Of(dashGo);
  dashRect.anchorMin = dashRect.anchorMax = {0.5f, 0.0f};
  dashRect.anchoredPosition = {0, 90};
  dashRect.sizeDelta = {900, 300};
  std::vector<engine::Ref<engine::GameObject>> icLeft, icRight, icHazard, icWiper;
  // The six buttons stand 130 apart from -325 to 325; at 110 wide that leaves gaps of 20. The icon
  // lists are filled here and copied into CanvasVehicle further down.
  engine::Button& left = DashButton("btnIndicatorLeft", dashGo.transform(), -325, "icon_indicator_left", &icLeft);
  engine::Button& hazard = DashButton("btnHazard", dashGo.transform(), -195, "icon_hazard", &icHazard);
  engine::Button& wiper = DashButton("btnWiper", dashGo.transform(), -65, "icon_wiper", &icWiper);
  // An empty icon name gives a bare plate, since a single on icon cannot show three states.
  engine::Button& headlight = DashButton("btnHeadlight", dashGo.transform(), 65, "", nullptr);
  std::vector<engine::Ref<engine::GameObject>> icHeadlight;
  // The order is a contract with CanvasVehicle::OnHeadlight, which shows the icon whose index
  // equals its state: 0 off, 1 low, 2 high.
  for (const char* state : {"off", "low", "high"}) {
    engine::Image& ic = Widgets::Box(state, headlight.transform(), {0, 0}, {70, 70}, Widgets::kWhite,
                                     std::string("icon_headlight_") + state);
    ic.raycastTarget = false;
    // The list is empty only on the first pass, so just the off icon starts visible. This has to
    // stay ahead of the emplace_back below.
    ic.gameObject().SetActive(icHeadlight.empty());
    icHeadlight.emplace_back(&ic.gameObject());
  }
  engine::Button& horn = DashButton("btnHorn", dashGo.transform(), 195, "icon_horn", nullptr);
  engine::Button& right = DashButton("btnIndicatorRight", dashGo.transform(), 325, "icon_indicator_right", &icRight);
  engine::Text& textSpeed = Widgets::Label("textSpeed", dashGo.transform(), {0, 110}, {240, 80}, "0", 60);
  textSpeed.bold = true;
  // Left unset here because Bar assigns both before they are used.
  engine::Image *fuelFill, *healthFill;
  engine::Slider& fuel = Bar("sliderFuel", dashGo.transform(), {-260, 110}, "icon_fuel", fuelFill);
  engine::Slider& health = Bar("sliderHealth", dashGo.transform(), {260, 110}, "icon_health", healthFill);

  // Engine and handbrake keys on the left, above the steering layout.
  engine::Image& engineImg = Placed("btnEngine", root.transform(), {0, 0}, {100, 420}, {140, 140}, "icon_engine");
  // The Button shares the object with ButtonEngine, and ControlPanel presses the engine key by
  // invoking that button's onClick.
  engineImg.gameObject().AddComponent<engine::Button>();
  auto& engineKey = engineImg.gameObject().AddComponent<ButtonEngine>();
  engineKey.image = &engineImg;
  engineKey.useColorInstead = true;
  engine::Image& hbImg = Placed("btnHandbrake", root.transform(), {1, 0}, {-100, 420}, {140, 140}, "icon_handbrake");
  hbImg.gameObject().AddComponent<engine::Button>();
  auto& handbrake = hbImg.gameObject().AddComponent<ButtonHandbrake>();
  handbrake.image = &hbImg;
  handbrake.useColorInstead = true;
  handbrake.state = true;  // a new vehicle stands with the handbrake on
  // The out button is optional in the HUD; without it the handbrake gets no object to work on.
  if (hud.btnDriverOut) handbrake.buttonDriverWalk = &hud.btnDriverOut->gameObject();

  // Gear lever: R at the bottom, N, D at the top.
  engine::Image& gearImg = Placed("SliderGear", root.transform(), {1, 0}, {-290, 250}, {110, 320}, "rounded");
  auto& gearSlider = gearImg.gameObject().AddComponent<engine::Slider>();
  // Whole numbers from -1 to 1 leave exactly three stops, the same range that
  // ControlPanel::MoveGear accepts and Gear returns. Running bottom to top puts -1, reverse, at
  // the lower end.
  gearSlider.minValue = -1;
  gearSlider.maxValue = 1;
  gearSlider.wholeNumbers = true;
  gearSlider.direction = engine::Slider::Direction::BottomToTop;
  // Neutral, matching the letter N written below, and set without raising a change event while the
  // lever is still being built.
  gearSlider.SetValueWithoutNotify(0);
  // The letter sits above the lever (in its middle the knob of N would cover it), on a dark
  // plate so it reads over a bright street.
  Widgets::Box("textGearBack", gearImg.transform(), {0, 205}, {100, 84}, kPanel, "rounded").raycastTarget = false;
  engine::Text& textGear = Widgets::Label("textGear", gearImg.transform(), {0, 205}, {100, 80}, "N", 60);
  textGear.bold = true;
  auto& gear = gearImg.gameObject().AddComponent<SliderGear>();
  gear.textGear = &textGear;

  // The two steering layouts.
  auto& inputType = Widgets::Full("InputType", root.transform());
  auto& typeArrow = Widgets::Full("TypeArrow", inputType.transform());
  // The component sits on the layout's own object, so ControlPanel sees the arrows as showing
  // exactly when that object does.
  auto& arrow = typeArrow.AddComponent<InputTypeArrow>();
  // Both arrows held cancel out, and letting one go leaves the other steering.
  auto held = std::make_shared<glm::vec2>(0.0f);
  // The steering callback goes through this reference and checks it, so a press after the
  // component is gone does nothing.
  engine::Ref<InputTypeArrow> arrowRef(&arrow);
  // x holds the left arrow and y the right, each 0 or 1. Left alone gives 0 - 1 = -1, both give 0,
  // and releasing right while left is held gives -1 again. The pair is shared because it must
  // outlive Build and be seen by both buttons' listeners.
  auto steerBy = [held, arrowRef] {
    if (arrowRef) arrowRef->SetHorz(held->y - held->x);
  };
  Hold(Placed("btnLeft", typeArrow.transform(), {0, 0}, {130, 150}, {200, 200}, "arrow_left").gameObject(),
       [held, steerBy](float v) { held->x = v; steerBy(); });
  Hold(Placed("btnRight", typeArrow.transform(), {0, 0}, {360, 150}, {200, 200}, "arrow_right").gameObject(),
       [held, steerBy](float v) { held->y = v; steerBy(); });
  // The pedals have the same places and sizes in all three layouts, so changing the steering type
  // does not move them. Keep the three pairs in step when editing one.
  Hold(Placed("btnBrake", typeArrow.transform(), {1, 0}, {-420, 110}, {150, 200}, "pedal_brake").gameObject(),
       [&arrow](float v) { arrow.SetBrake(v); });
  Hold(Placed("btnGas", typeArrow.transform(), {1, 0}, {-120, 140}, {150, 260}, "pedal_gas").gameObject(),
       [&arrow](float v) { arrow.SetGas(v); });

  auto& typeSteer = Widgets::Full("TypeSteer", inputType.transform());
  engine::Image& wheelImg =
      Placed("SteeringWheel", typeSteer.transform(), {0, 0}, {250, 230}, {380, 380}, "wheel", Widgets::kWhite);
  // The wheel and InputTypeSteer are both on the wheel image, not on TypeSteer. ControlPanel
  // therefore tests the visibility of the wheel itself, which also depends on TypeSteer being
  // active.
  auto& wheel = wheelImg.gameObject().AddComponent<MySteerInput>();
  auto& steer = wheelImg.gameObject().AddComponent<InputTypeSteer>();
  Hold(Placed("btnBrake", typeSteer.transform(), {1, 0}, {-420, 110}, {150, 200}, "pedal_brake").gameObject(),
       [&steer](float v) { steer.SetBrake(v); });
  Hold(Placed("btnGas", typeSteer.transform(), {1, 0}, {-120, 140}, {150, 260}, "pedal_gas").gameObject(),
       [&steer](float v) { steer.SetGas(v); });

  // Our own third layout for the "analog" setting: a thumb stick where the wheel would be.
  auto& typeAnalog = Widgets::Full("TypeAnalog", inputType.transform());
  // Unlike the wheel layout, the component sits on the layout object, while the stick it steers
  // with is on a child.
  auto& analog = typeAnalog.AddComponent<InputTypeAnalog>();
  engine::Image& stickImg =
      Placed("Stick", typeAnalog.transform(), {0, 0}, {250, 230}, {340, 340}, "circle", kPanel);
  engine::Image& knobImg = Widgets::Box("Knob", stickImg.transform(), {0, 0}, {150, 150}, Widgets::kWhite, "circle");
  // The knob lies over the stick's plate, so it lets touches through to the AnalogStick there.
  knobImg.raycastTarget = false;
  auto& stick = stickImg.gameObject().AddComponent<AnalogStick>();
  stick.knob = &engine::RectTransform::Of(knobImg.gameObject());
  stick.radius = 120;
  Hold(Placed("btnBrake", typeAnalog.transform(), {1, 0}, {-420, 110}, {150, 200}, "pedal_brake").gameObject(),
       [&analog](float v) { analog.SetBrake(v); });
  Hold(Placed("btnGas", typeAnalog.transform(), {1, 0}, {-120, 140}, {150, 260}, "pedal_gas").gameObject(),
       [&analog](float v) { analog.SetGas(v); });

  // The chooser lives on the common parent, so switching a layout object off does not switch off
  // the chooser with it.
  auto& chooser = inputType.AddComponent<InputTypeChooser>();
  chooser.typeArrow = &typeArrow;
  chooser.typeSteer = &typeSteer;
  chooser.typeAnalog = &typeAnalog;

  // CanvasVehicle adds click listeners only to the buttons it finds set when its Awake runs, so a
  // button assigned after that would stay silent.
  auto& dash = dashGo.AddComponent<CanvasVehicle>();
  dash.btnIndicatorLeft = &left;
  dash.btnIndicatorRight = &right;
  dash.btnHazard = &hazard;
  dash.btnWiper = &wiper;
  dash.btnHeadlight = &headlight;
  dash.btnHorn = &horn;
  dash.icIndicatorLeft = icLeft;
  dash.icIndicatorRight = icRight;
  dash.icHazard = icHazard;
  dash.icWiper = icWiper;
  dash.icHeadlight = icHeadlight;
  dash.textSpeed = &textSpeed;
  dash.sliderFuel = &fuel;
  dash.sliderHealth = &health;
  dash.sliderFuelFill = fuelFill;
  dash.sliderHealthFill = healthFill;

  // The HUD's driver buttons: exactly one shows at a time.
  if (hud.btnDriverOut && hud.btnDriverIn) {
    // Added only when both buttons exist, because each component holds the object of the other.
    auto& out = hud.btnDriverOut->gameObject().AddComponent<ButtonOutDriver>();
    out.buttonIN = &hud.btnDriverIn->gameObject();
    auto& in = hud.btnDriverIn->gameObject().AddComponent<ButtonInDriver>();
    in.buttonOUT = &hud.btnDriverOut->gameObject();
  }

  // Once awake, this panel is the one ControlPanel::Current returns, so a second Build replaces
  // the first panel there.
  auto& panel = root.AddComponent<ControlPanel>();
  panel.engineKey = &engineKey;
  panel.handbrake = &handbrake;
  panel.gearLever = &gearSlider;
  panel.chooser = &chooser;
  panel.arrow = &arrow;
  panel.steer = &steer;
  panel.analog = &analog;
  panel.dashboard = &dash;
  // Either may be null; pressing it through the panel is then refused with false.
  panel.btnDriverOut = hud.btnDriverOut;
  panel.btnDriverIn = hud.btnDriverIn;

  auto& keys = root.AddComponent<KeyboardDriving>();
  keys.panel = &panel;
  keys.btnCamera = hud.btnCamera;
  keys.btnPause = hud.btnPause;
  // The resume button is found by its object name, so renaming btnResume in the pause window
  // leaves the keyboard without it. A missing window or child simply keeps keys.btnResume unset.
  if (hud.windowPause)
    if (engine::Transform* resume = hud.windowPause->transform().Find("btnResume"))
      keys.btnResume = resume->gameObject().GetComponent<engine::Button>();
  keys.hud = &hud;

  // The values are matched by position, so this list has to follow the order in which Parts
  // declares its members.
  parts = {&dash, &engineKey, &handbrake, &gear, &chooser, &arrow, &steer, &wheel, &analog, &stick, &panel, &keys};
  return parts;
}

}  // namespace game
