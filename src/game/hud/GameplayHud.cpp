#include "game/hud/GameplayHud.h"

#include <array>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/CanvasFailed.h"
#include "game/hud/CanvasFinish.h"
#include "game/hud/CanvasPause.h"
#include "game/hud/CanvasTutorial.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/HudLayout.h"
#include "game/hud/TutorialHint.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

constexpr glm::vec4 kBox{0.05f, 0.07f, 0.10f, 0.75f};
// Labels over the city get a dark ring, so they read on bright pavement and at night.
constexpr glm::vec4 kTextRing{0.0f, 0.0f, 0.0f, 0.85f};
constexpr glm::vec2 kDriverButton{210, 84};
constexpr glm::vec2 kDriverButtonInset{170, 400};

// One value box of the top bar: a dark rounded strip with an icon and a value label.
engine::Text& ValueBox(const std::string& name, const std::string& label, engine::Transform& parent, int slot,
                       const std::string& icon, engine::GameObject*& box) {
  glm::vec2 size = HudLayout::SizeOf(HudLayout::Slot::ValueBox);
  engine::Image& back = Widgets::Box(name, parent, {0, 0}, size, kBox, "rounded");
  HudLayout::Place(back.gameObject(), HudLayout::Slot::ValueBox, slot);
  back.raycastTarget = false;
  float iconSide = size.y - 20;
  float iconX = -size.x / 2 + 10 + iconSide / 2;
  Widgets::Box("icon", back.transform(), {iconX, 0}, glm::vec2(iconSide), Widgets::kWhite, icon).raycastTarget = false;
  float textLeft = iconX + iconSide / 2 + 8, textRight = size.x / 2 - 14;
  engine::Text& text = Widgets::Label(label, back.transform(), {(textLeft + textRight) / 2, 0},
                                      {textRight - textLeft, size.y - 10}, "0", 36);
  text.alignment = engine::TextAnchor::MiddleRight;
  box = &back.gameObject();
  return text;
}

// A round-cornered button of the top-right corner showing `icon`.
engine::Button& TopButton(const std::string& name, engine::Transform& parent, int slot, const std::string& icon) {
  glm::vec2 size = HudLayout::SizeOf(HudLayout::Slot::TopButton);
  engine::Image& back = Widgets::Box(name, parent, {0, 0}, size, kBox, "rounded");
  HudLayout::Place(back.gameObject(), HudLayout::Slot::TopButton, slot);
  Widgets::Box("icon", back.transform(), {0, 0}, size * 0.62f, Widgets::kWhite, icon).raycastTarget = false;
  return back.gameObject().AddComponent<engine::Button>();
}

// A centred window on a dimmed background, with a title.
engine::Transform& Window(engine::Transform& parent, const std::string& titleKey, glm::vec2 size = {900, 620}) {
  Widgets::Cover("dim", parent, Widgets::kDim);
  engine::Image& panel = Widgets::Box("panel", parent, {0, 0}, size, Widgets::kWindow, "rounded");
  engine::Text& t = Widgets::KeyLabel("title", panel.transform(), {0, size.y / 2 - 80}, {size.x - 80, 90}, titleKey, 56);
  t.bold = true;
  return panel.transform();
}

// The drive's keys, as the key table has them: caption keys of the key and of what it does.
constexpr const char* kDriveKeys[] = {"throttle", "brake",      "steer",  "handbrake", "engine",
                                      "gears",    "indicators", "hazard", "lights",    "wipers",
                                      "horn",     "camera",     "pause",  "reset",     "menu"};

// A dark plate on the right half of the pause window listing the drive's keys in two columns.
void KeyList(engine::Transform& window) {
  constexpr float kRow = 30;
  constexpr int kRows = sizeof(kDriveKeys) / sizeof(kDriveKeys[0]);
  engine::Image& plate = Widgets::Box("keyList", window, {300, -40}, {700, kRow * kRows + 90}, kBox, "rounded");
  plate.raycastTarget = false;
  engine::Text& head = Widgets::Label("title", plate.transform(), {0, (kRow * kRows) / 2 + 18}, {660, 40}, "", 28);
  head.bold = true;
  head.color = Widgets::kAccent;
  head.gameObject().AddComponent<I18nTextTranslator>("keys.title");
  for (int i = 0; i < kRows; ++i) {
    float y = (kRow * kRows) / 2 - 20 - kRow * i;
    std::string id = std::string("keys.") + kDriveKeys[i];
    engine::Text& key =
        Widgets::Label(std::string(kDriveKeys[i]) + "Key", plate.transform(), {-180, y}, {280, kRow}, "", 24);
    key.alignment = engine::TextAnchor::MiddleRight;
    key.bold = true;
    key.gameObject().AddComponent<I18nTextTranslator>(id + ".key");
    engine::Text& action = Widgets::Label(kDriveKeys[i], plate.transform(), {150, y}, {360, kRow}, "", 24);
    action.alignment = engine::TextAnchor::MiddleLeft;
    action.gameObject().AddComponent<I18nTextTranslator>(id);
  }
}

// The top bar's value boxes, the fare flash, the corner buttons and the driver's step buttons.
void BuildTopBar(engine::Transform& hud, GameManagerUI::Parts& parts) {
  engine::GameObject *boxMoney, *boxCoin, *boxTarget, *boxPassenger;
  parts.money = &ValueBox("boxMoney", "textMoney", hud, 0, "icon_money", boxMoney);
  parts.coin = &ValueBox("boxCoin", "textCoin", hud, 1, "icon_coin", boxCoin);
  parts.target = &ValueBox("boxTarget", "textTarget", hud, 2, "icon_flag", boxTarget);
  parts.passengers = &ValueBox("boxPassenger", "textPassenger", hud, 3, "icon_person", boxPassenger);
  parts.boxMoney = boxMoney;
  parts.boxCoin = boxCoin;
  parts.boxTarget = boxTarget;
  parts.boxPassenger = boxPassenger;

  engine::Text& fare = Widgets::Label("textOngkos", hud, {0, 260}, {600, 120}, "", 80);
  fare.bold = true;
  fare.color = Widgets::kAccent;
  fare.transform().SetLocalScale(glm::vec3(0.0f));  // rests hidden between fares
  parts.fare = &fare;

  parts.pause = &TopButton("btnPause", hud, 0, "icon_pause");
  parts.settings = &TopButton("btnSetting", hud, 1, "icon_settings");
  parts.camera = &TopButton("btnCamera", hud, 2, "icon_camera");
  // Above the steering, right of the engine key, under the minimap: the driver steps out beside
  // the controls he leaves.
  engine::Button& driverOut = Widgets::KeyButton("btnDriverOut", hud, {0, 0}, kDriverButton, "hud.driver_out");
  HudLayout::Place(driverOut.gameObject(), HudLayout::Edge::BottomLeft, kDriverButtonInset, kDriverButton);
  engine::Button& driverIn = Widgets::KeyButton("btnDriverIn", hud, {0, 0}, kDriverButton, "hud.driver_in");
  HudLayout::Place(driverIn.gameObject(), HudLayout::Edge::BottomLeft, kDriverButtonInset, kDriverButton);
  driverIn.gameObject().SetActive(false);
  parts.driverOut = &driverOut;
  parts.driverIn = &driverIn;
}

// The pause window's buttons and the key list beside them; the window starts hidden.
CanvasPause::Parts BuildPauseWindow(engine::GameObject& window) {
  // Wide enough for the buttons on the left and the key list beside them.
  Window(window.transform(), "pause.title", {1560, 700});
  CanvasPause::Parts parts;
  parts.resume = &Widgets::KeyButton("btnResume", window.transform(), {-420, 90}, {520, 110}, "pause.resume");
  parts.restart = &Widgets::KeyButton("btnRestart", window.transform(), {-420, -50}, {520, 110}, "drive.restart");
  parts.exit = &Widgets::KeyButton("btnExit", window.transform(), {-420, -190}, {520, 110}, "drive.exit");
  KeyList(window.transform());
  window.SetActive(false);
  return parts;
}

// The finish window: the drive's summary (its labels go to the HUD, which fills them) and the
// buttons; the window starts hidden.
CanvasFinish::Parts BuildFinishWindow(engine::GameObject& window, GameManagerUI::Parts& hud) {
  // Taller than the others: the drive's summary sits between the title and the buttons.
  engine::Transform& panel = Window(window.transform(), "finish.title", {900, 860});
  engine::Ref<engine::Text>* summary[3] = {&hud.finishIncome, &hud.finishTarget, &hud.finishRiders};
  const char* summaryNames[3] = {"textIncome", "textTarget", "textRiders"};
  for (int i = 0; i < 3; ++i)
    *summary[i] = &Widgets::Label(summaryNames[i], panel, {0, 282 - 52 * i}, {820, 48}, "", 36);
  CanvasFinish::Parts parts;
  parts.nextRoute = &Widgets::KeyButton("btnNextLevel", window.transform(), {0, 90}, {520, 110}, "finish.next_route");
  parts.doubleIncome = &Widgets::KeyButton("btnX2", window.transform(), {0, -50}, {520, 110}, "finish.bonus");
  parts.exit = &Widgets::KeyButton("btnExit", window.transform(), {0, -190}, {520, 110}, "drive.exit");
  window.SetActive(false);
  return parts;
}

// The failure window inside `holder`, which stays active so its buttons are wired from the start.
CanvasFailed::Parts BuildFailedWindow(engine::GameObject& holder) {
  auto& window = Widgets::Full("window", holder.transform());
  Window(window.transform(), "failed.title");
  CanvasFailed::Parts parts;
  parts.window = &window;
  engine::Image& icon = Widgets::Box("iconFail", window.transform(), {0, 130}, {110, 110}, Widgets::kWhite, "");
  icon.raycastTarget = false;
  parts.icon = &icon;
  parts.message = &Widgets::Label("textMessage", window.transform(), {0, 10}, {820, 120}, "", 36);
  parts.continueAd =
      &Widgets::KeyButton("btnContinueAds", window.transform(), {0, -100}, {520, 100}, "failed.continue_ad");
  parts.restart = &Widgets::KeyButton("btnRestart", window.transform(), {-140, -220}, {250, 100}, "drive.restart");
  parts.exit = &Widgets::KeyButton("btnExit", window.transform(), {140, -220}, {250, 100}, "drive.exit");
  window.SetActive(false);
  return parts;
}

// The tutorial's hints, hidden; returns the three steps.
std::array<engine::GameObject*, 3> BuildTutorialSteps(engine::GameObject& tutorial) {
  // Each names the control of the device in use.
  const char* hints[3] = {"tutorial.engine", "tutorial.gear", "tutorial.handbrake"};
  std::array<engine::GameObject*, 3> steps{};
  for (int i = 0; i < 3; ++i) {
    engine::Image& step =
        Widgets::Box("step" + std::to_string(i + 1), tutorial.transform(), {0, 120}, {1000, 110}, kBox, "rounded");
    step.raycastTarget = false;
    Widgets::Label("text", step.transform(), {0, 0}, {960, 100}, "", 40)
        .gameObject()
        .AddComponent<TutorialHint>(hints[i]);
    step.gameObject().SetActive(false);
    steps[i] = &step.gameObject();
  }
  return steps;
}

}  // namespace

GameManagerUI& GameplayHud::Build() {
  // Awake waits for the end of the scope, when every part below has been handed over.
  engine::BuildScope scope;
  auto& root = engine::GameObject::Create("CanvasHUD");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = kSortOrder;
  canvas.textOutline = kTextRing;
  engine::RectTransform::Of(root);

  GameManagerUI::Parts parts;
  BuildTopBar(Widgets::Full("HUD", root.transform()).transform(), parts);
  auto& windowPause = Widgets::Full("windowPause", root.transform());
  CanvasPause::Parts pauseParts = BuildPauseWindow(windowPause);
  auto& windowFinish = Widgets::Full("windowFinish", root.transform());
  CanvasFinish::Parts finishParts = BuildFinishWindow(windowFinish, parts);
  auto& windowFailed = Widgets::Full("windowFailed", root.transform());
  CanvasFailed::Parts failedParts = BuildFailedWindow(windowFailed);

  // Tutorial hints, above the dashboard controls they point at but under the windows, so a hint
  // never covers the pause, finish or failure window's buttons.
  auto& tutorial = Widgets::Full("CanvasTutorial", root.transform());
  tutorial.transform().SetSiblingIndex(windowPause.transform().GetSiblingIndex());
  std::array<engine::GameObject*, 3> steps = BuildTutorialSteps(tutorial);

  auto& ui = root.AddComponent<GameManagerUI>();
  parts.windowPause = &windowPause;
  parts.windowFinish = &windowFinish;
  pauseParts.hud = &ui;
  windowPause.AddComponent<CanvasPause>(std::move(pauseParts));
  windowFinish.AddComponent<CanvasFinish>(std::move(finishParts));
  parts.windowFailed = &windowFailed.AddComponent<CanvasFailed>(std::move(failedParts));
  ui.Bind(std::move(parts));

  tutorial.AddComponent<CanvasTutorial>(steps[0], steps[1], steps[2]);
  return ui;
}

}  // namespace game
