/*
 * Runs the lobby's garage: six tabs, the money and coin balances, and four tab windows around the
 * showroom vehicle, with engine, brake and tire sharing the upgrade window. Each tab press clears
 * the old state through UnselectAll and HideAllWindow, then tints its tab, opens its window and
 * picks a camera. Build makes the tree and binds the parts, OnEnable ties the buttons to their
 * handlers once, and BuildWindow registers the result with the lobby. The static helpers for
 * liveries, saving and sound reach the save through the current world, so they need no garage
 * instance.
 */
#include "game/lobby/CanvasGarage.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/save/PlayerSave.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/ProgressSaver.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/VehicleLivery.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/CanvasMainMenu.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/LobbyWindows.h"
#include "game/lobby/SubContentCar.h"
#include "game/lobby/SubContentColor.h"
#include "game/lobby/SubContentCustomize.h"
#include "game/lobby/SubContentUpgrade.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/UnsavedProgressPopup.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

CanvasGarage::CanvasGarage() = default;
CanvasGarage::CanvasGarage(Def def) : def_(def) {}

void CanvasGarage::Bind(Parts parts) { parts_ = std::move(parts); }

void CanvasGarage::OnEnable() {
  // OnEnable can run again whenever the object is switched back on; without this guard the
  // listeners would pile up and one press would act several times. The parts must be bound before
  // the first run, as buttons bound later get no listener.
  if (initialized_) return;
  initialized_ = true;
  InitUI();
}

void CanvasGarage::Update() {
  // The balances are read afresh each frame while the window is open, so spending in a tab shows
  // without that tab telling the garage. Without a loaded save the old figures stay.
  if (!parts_.mainWindow || !parts_.mainWindow->activeSelf() || !context().Get<PlayerSave>().data()) return;
  if (parts_.textMoney)
    parts_.textMoney->text = CanvasMainMenu::FormatAmount(context().Get<PlayerSave>().data()->user.money);
  if (parts_.textCoin)
    parts_.textCoin->text = CanvasMainMenu::FormatAmount(context().Get<PlayerSave>().data()->user.coin);
}

void CanvasGarage::InitUI() {
  if (parts_.btnClose) parts_.btnClose->onClick.AddListener([this] { HideMainWindow(); });
  if (parts_.btnCar) parts_.btnCar->onClick.AddListener([this] { OnClickCar(); });
  if (parts_.btnEngine) parts_.btnEngine->onClick.AddListener([this] { OnClickEngine(); });
  if (parts_.btnBrake) parts_.btnBrake->onClick.AddListener([this] { OnClickBrake(); });
  if (parts_.btnTire) parts_.btnTire->onClick.AddListener([this] { OnClickTire(); });
  if (parts_.btnColor) parts_.btnColor->onClick.AddListener([this] { OnClickColor(); });
  if (parts_.btnCustomize) parts_.btnCustomize->onClick.AddListener([this] { OnClickCustomize(); });
}

// Opens with no tab selected and no tab window showing, whatever was open when the garage was last
// closed.
void CanvasGarage::ShowMainWindow() {
  UnselectAll();
  HideAllWindow();
  if (parts_.mainWindow) parts_.mainWindow->SetActive(true);
}

void CanvasGarage::HideMainWindow() {
  if (parts_.mainWindow) parts_.mainWindow->SetActive(false);
  // Puts the session's vehicle back in the showroom, in place of one that was only being looked
  // at.
  SpawnCurrentUserCar();
  if (parts_.cameras) parts_.cameras->SwitchCam(0);
}

void CanvasGarage::UnselectAll() {
  PlaySound("click1");
  for (engine::Button* tab : {parts_.btnCar.get(), parts_.btnEngine.get(), parts_.btnBrake.get(), parts_.btnTire.get(),
                              parts_.btnColor.get(), parts_.btnCustomize.get()})
    Tint(tab, def_.unselectedTint);
  // The flag still describes the tab being left, because the handlers set it only after calling
  // this. Leaving the vehicle tab thus brings the session's own vehicle back before another tab
  // works on it. Setting the flag earlier in a handler would break that.
  if (lastSubMenuIsCar_) SpawnCurrentUserCar();
}

void CanvasGarage::HideAllWindow() {
  if (parts_.windowCar) parts_.windowCar->SetActive(false);
  if (parts_.windowUpgrade) parts_.windowUpgrade->gameObject().SetActive(false);
  if (parts_.windowColor) parts_.windowColor->gameObject().SetActive(false);
  if (parts_.windowCustomize) parts_.windowCustomize->gameObject().SetActive(false);
}

// A vehicle found in the catalogue is spawned with its livery from the save. Without a database or
// a matching record, it is spawned by its id alone.
void CanvasGarage::SpawnCurrentUserCar() {
  if (!parts_.spawner) return;
  const int carId = LobbySession::In(context()).carId();
  if (const Car* car = Database::In(context()) ? Database::In(context())->carById.Find(carId) : nullptr)
    parts_.spawner->Spawn(VehicleLivery::Of(context().Get<PlayerSave>(), *car));
  else parts_.spawner->Spawn(carId);
}

void CanvasGarage::OnClickCar() {
  UnselectAll();
  HideAllWindow();
  Tint(parts_.btnCar.get(), def_.selectedTint);
  if (parts_.windowCar) parts_.windowCar->SetActive(true);
  // UnselectAll spawns the vehicle only when the vehicle tab was the last one open, so coming from
  // another tab needs this call.
  SpawnCurrentUserCar();
  lastSubMenuIsCar_ = true;
  if (parts_.cameras) parts_.cameras->SwitchCam(0);
}

// Shared by the three tabs that differ only in the type they pass: 1 for engine, 2 for brake and 3
// for tire.
void CanvasGarage::OpenPartsTab(engine::Button* tab, int type) {
  UnselectAll();
  HideAllWindow();
  Tint(tab, def_.selectedTint);
  if (parts_.windowUpgrade) {
    // Switched on before Show, so that Show fills a window that is already active.
    parts_.windowUpgrade->gameObject().SetActive(true);
    parts_.windowUpgrade->Show(type);
  }
  lastSubMenuIsCar_ = false;
  if (parts_.cameras) parts_.cameras->SwitchCam(0);
}

void CanvasGarage::OnClickEngine() { OpenPartsTab(parts_.btnEngine.get(), 1); }
void CanvasGarage::OnClickBrake() { OpenPartsTab(parts_.btnBrake.get(), 2); }
void CanvasGarage::OnClickTire() { OpenPartsTab(parts_.btnTire.get(), 3); }

void CanvasGarage::OnClickColor() {
  UnselectAll();
  HideAllWindow();
  Tint(parts_.btnColor.get(), def_.selectedTint);
  if (parts_.windowColor) parts_.windowColor->gameObject().SetActive(true);
  lastSubMenuIsCar_ = false;
  if (parts_.cameras) parts_.cameras->SwitchCam(0);
}

void CanvasGarage::OnClickCustomize() {
  UnselectAll();
  HideAllWindow();
  Tint(parts_.btnCustomize.get(), def_.selectedTint);
  if (parts_.windowCustomize) parts_.windowCustomize->gameObject().SetActive(true);
  lastSubMenuIsCar_ = false;
  // The only tab that uses camera 1. The other tabs and HideMainWindow each switch to camera 0, so
  // this view does not outlast the tab.
  if (parts_.cameras) parts_.cameras->SwitchCam(1);
}

void CanvasGarage::SaveGame() {
  // The popup needs both a failed save and loaded data; with no data there is no progress to warn
  // about.
  if (!ProgressSaver::Save(engine::World::Get().context().Get<PlayerSave>()) && engine::World::Get().context().Get<PlayerSave>().data()) UnsavedProgressPopup::Show({}, {});
}

// Rewrites the saved livery list from the table, then saves and plays a sound. A list with
// vehicles 3, 5, 3 ends as 3, 5, each holding the table's version of the record.
void CanvasGarage::RePackCustomDataList() {
  if (!engine::World::Get().context().Get<PlayerSave>().data()) return;
  auto& list = engine::World::Get().context().Get<PlayerSave>().data()->customDataList.cutomDatas;
  // The table is the master copy: one record per vehicle, in the order the list first had them.
  std::vector<CustomDataV5> packed;
  for (const CustomDataV5& record : list) {
    CustomDataV5* livery = engine::World::Get().context().Get<PlayerSave>().Livery(record.carId);
    // A record whose vehicle is not in the table is dropped from the list.
    if (!livery) continue;
    bool seen = std::any_of(packed.begin(), packed.end(), [&](const CustomDataV5& p) { return p.carId == record.carId; });
    // Copies the record, since the list it may lie in is about to be replaced.
    if (!seen) packed.push_back(*livery);
  }
  list = std::move(packed);
  // Replacing the list leaves the table pointing at the old records, so it has to be rebuilt
  // before anything looks up a livery again.
  engine::World::Get().context().Get<PlayerSave>().RebuildCustomDataById();
  SaveGame();
  PlaySound("cring1");
}

// Returns the vehicle's record, adding one with the livery it was built with if there is none. The
// reference points into the list, so a later addition can make it invalid. After an addition the
// caller must also rebuild the table, as CurrentLivery does.
CustomDataV5& CanvasGarage::EnsureLivery(GameData& data, const Car& car) {
  for (CustomDataV5& livery : data.customDataList.cutomDatas)
    if (livery.carId == car.ID) return livery;
  data.customDataList.cutomDatas.push_back(VehicleLivery::Built(car));
  return data.customDataList.cutomDatas.back();
}

// Finds the livery of the session's vehicle, creating it on first use. The result is null without
// save data or a database, or when the catalogue lacks the vehicle. A new record is only in memory
// until something saves.
CustomDataV5* CanvasGarage::CurrentLivery() {
  PlayerSave& save = engine::World::Get().context().Get<PlayerSave>();
  if (CustomDataV5* livery = save.Livery(LobbySession::In(engine::World::Get().context()).carId())) return livery;
  if (!engine::World::Get().context().Get<PlayerSave>().data() || !Database::In(engine::World::Get().context())) return nullptr;
  const Car* car = Database::In(engine::World::Get().context())
                       ->carById.Find(LobbySession::In(engine::World::Get().context()).carId());
  if (!car) return nullptr;
  EnsureLivery(*engine::World::Get().context().Get<PlayerSave>().data(), *car);
  // The list may have moved its records; the table points into it.
  engine::World::Get().context().Get<PlayerSave>().RebuildCustomDataById();
  // Looked up again through the rebuilt table, so the caller gets the same record that later
  // lookups will find.
  return save.Livery(LobbySession::In(engine::World::Get().context()).carId());
}

void CanvasGarage::Toast(const std::string& text) {
  if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowToast(text);
}

void CanvasGarage::PlaySound(const std::string& name) {
  if (auto* audio = Audio2D::In(engine::World::Get().context())) audio->Play(name);
}

void CanvasGarage::Tint(engine::Button* button, const glm::vec4& color) {
  if (!button) return;
  if (engine::Graphic* g = button->targetGraphic()) g->color = color;
}

void CanvasGarage::Translated(engine::Text& label, const char* key) {
  label.gameObject().AddComponent<I18nTextTranslator>(key);
}

// Works on the child named "text"; a button without one keeps its caption as it is.
void CanvasGarage::Translated(engine::Button& button, const char* key) {
  if (engine::Transform* caption = button.transform().Find("text"))
    if (auto* label = caption->gameObject().GetComponent<engine::Text>()) Translated(*label, key);
}

void CanvasGarage::ClearRows(engine::Transform& container) {
  // Child 0 is kept: with four children, 3, 2 and 1 go, in that order. Counting down keeps the
  // remaining indices right even if a row leaves the container at once.
  for (int i = container.childCount() - 1; i >= 1; --i) {
    engine::GameObject& row = container.GetChild(i)->gameObject();
    // Hidden first, so the row is out of sight even if its destruction comes later.
    row.SetActive(false);
    engine::Destroy(row);
  }
}

LobbyWindow CanvasGarage::BuildWindow(LobbyWindowContext& context) {
  CanvasGarage& garage = Build(context.canvas, context.spawner.get(), context.cameras.get());
  // Held as a checked reference, so the callback does nothing once the garage has been destroyed.
  engine::Ref<CanvasGarage> shown(&garage);
  LobbyWindow window;
  window.show = [shown] {
    if (shown) shown->ShowMainWindow();
  };
  const Parts& parts = garage.parts();
  window.closeButton = parts.btnClose;
  // The editors inside the tabs close on their own first, with Esc too.
  if (parts.windowColor) context.windows.Track("garage.picker", {nullptr, parts.windowColor->parts().btnClosePicker});
  if (parts.windowCustomize) {
    context.windows.Track("garage.route", {nullptr, parts.windowCustomize->parts().btnCloseRoute});
    context.windows.Track("garage.plate", {nullptr, parts.windowCustomize->parts().btnClosePlate});
  }
  return window;
}

namespace {

// The tab bar spans the band from the left margin to the close button in the top-right corner.
constexpr float kMargin = 24, kClose = 110, kBandMiddle = -90;

// Opaque, unlike the windows' own colour: nothing of the menu may show through.
glm::vec4 CoverColour() { return {Widgets::kWindow.r, Widgets::kWindow.g, Widgets::kWindow.b, 1.0f}; }

// The band at the top that hides the menu's top bar, with the six tabs and the close button on it.
void BuildTabBar(engine::Transform& main, CanvasGarage::Parts& parts) {
  engine::Image& band = Widgets::Box("band", main, {0, 0}, {0, 190}, CoverColour(), "");
  // Anchored to both top corners with no extra width, the band is as wide as the screen and hangs
  // 190 units down from the top edge.
  auto& bandRect = engine::RectTransform::Of(band.gameObject());
  bandRect.anchorMin = {0.0f, 1.0f};
  bandRect.anchorMax = {1.0f, 1.0f};
  bandRect.pivot = {0.5f, 1.0f};
  // Each tab takes a sixth of the bar, so they fit from 4:3 to 21:9.
  engine::Image& bar = Widgets::Box("tabs", main, {0, 0}, {0, 0}, {0.09f, 0.11f, 0.15f, 1.0f}, "rounded");
  auto& barRect = engine::RectTransform::Of(bar.gameObject());
  barRect.anchorMin = {0.0f, 1.0f};
  barRect.anchorMax = {1.0f, 1.0f};
  // The width leaves out three margins and the close button: 3 * 24 + 110 = 182. Moving the centre
  // left by 67 then puts the left edge at 24 and the right edge 158 from the screen's right, which
  // is the button with a margin on each side. On a canvas 1920 wide the bar runs from 24 to 1762
  // and the button from 1786 to 1896.
  barRect.sizeDelta = {-(3 * kMargin + kClose), 120};
  barRect.anchoredPosition = {-(kMargin + kClose) / 2, kBandMiddle};
  // One row per tab; the last field is the slot in the parts that receives the finished button,
  // which InitUI later gives its handler.
  struct Tab {
    const char* name;
    const char* caption;
    const char* key;
    engine::Ref<engine::Button>* field;
  };
  const std::vector<Tab> tabs{{"btnCar", "Kendaraan", "garage.vehicle", &parts.btnCar},
                              {"btnEngine", "Mesin", "garage.engine", &parts.btnEngine},
                              {"btnBrake", "Rem", "garage.brake", &parts.btnBrake},
                              {"btnTire", "Ban", "garage.tire", &parts.btnTire},
                              {"btnColor", "Warna", "garage.paint", &parts.btnColor},
                              {"btnCustomize", "Kustom", "garage.customize", &parts.btnCustomize}};
  for (size_t i = 0; i < tabs.size(); ++i) {
    engine::Text* caption = nullptr;
    engine::Button& tab =
        Widgets::CaptionButton(tabs[i].name, bar.transform(), {0, 0}, {226, 92}, tabs[i].caption, &caption);
    auto& tabRect = engine::RectTransform::Of(tab.gameObject());
    // The anchors are fractions of the bar: tab 2 spans 2/6 to 3/6 of it, whatever the bar's
    // width.
    tabRect.anchorMin = {static_cast<float>(i) / tabs.size(), 0.5f};
    tabRect.anchorMax = {static_cast<float>(i + 1) / tabs.size(), 0.5f};
    // Relative to the anchors, so each tab is 14 narrower than its sixth, which leaves a gap of 14
    // between neighbours.
    tabRect.sizeDelta.x = -14;  // the caption keeps the width it was made with
    caption->fontSize = 34.0f;
    CanvasGarage::Translated(tab, tabs[i].key);
    *tabs[i].field = &tab;
  }
  engine::Button& close = Widgets::CaptionButton("btnClose", main, {0, 0}, {kClose, kClose}, "");
  auto& closeRect = engine::RectTransform::Of(close.gameObject());
  closeRect.anchorMin = closeRect.anchorMax = {1.0f, 1.0f};
  // The centre lies a margin and half the button from the right edge, 24 + 55 = 79.
  closeRect.anchoredPosition = {-(kMargin + kClose / 2), kBandMiddle};
  // The icon lets presses through to the button beneath it.
  Widgets::Box("icon", close.transform(), {0, 0}, {64, 64}, Widgets::kWhite, "icon_close").raycastTarget = false;
  parts.btnClose = &close;
}

// The balances at the bottom right, over the menu's start row.
void BuildWallet(engine::Transform& main, CanvasGarage::Parts& parts) {
  engine::Image& wallet = Widgets::Box("wallet", main, {0, 0}, {1150, 170}, CoverColour(), "rounded");
  auto& walletRect = engine::RectTransform::Of(wallet.gameObject());
  // With anchor and pivot both in the bottom right corner, the offset below is the gap between the
  // wallet's corner and the screen's.
  walletRect.anchorMin = walletRect.anchorMax = walletRect.pivot = {1.0f, 0.0f};
  walletRect.anchoredPosition = {-24, 16};
  // Makes one balance box with the icon at the left and the figure in the rest. At width 390 the
  // icon covers -175 to -105 from the middle and the text -95 to 165, so the two do not touch.
  auto amount = [&](const char* name, float x, float width, bool coin) -> engine::Text& {
    engine::Image& box = Widgets::Box(name, wallet.transform(), {x, 0}, {width, 110}, Widgets::kDim, "rounded");
    Widgets::Box("icon", box.transform(), {-width / 2 + 55, 0}, {70, 70},
                 coin ? glm::vec4{0.95f, 0.72f, 0.15f, 1.0f} : glm::vec4{0.35f, 0.8f, 0.45f, 1.0f},
                 coin ? "icon_coin" : "icon_money")
        .raycastTarget = false;
    engine::Text& text = Widgets::Label("text", box.transform(), {35, 0}, {width - 130, 100}, "0", 40.0f);
    text.alignment = engine::TextAnchor::MiddleRight;
    text.bold = true;
    return text;
  };
  engine::Text& title = Widgets::Label("title", wallet.transform(), {-405, 0}, {300, 110}, "Garasi", 48.0f);
  title.bold = true;
  CanvasGarage::Translated(title, "lobby.garage");
  // The wallet reaches 575 either side of its middle. The title covers -555 to -255, money -240 to
  // 150 and coins 170 to 560, so a change to one width or position means checking the others.
  parts.textMoney = &amount("money", -45, 390, false);
  parts.textCoin = &amount("coin", 365, 390, true);
}

// The four tab windows, each kept to the left edge inside the margin, so a 4:3 screen shows it
// whole and the showroom keeps the middle.
void BuildTabWindows(engine::Transform& main, VehicleSpawner* spawner, Cameras* cameras, CanvasGarage::Parts& parts) {
  SubContentCar& car = SubContentCar::Build(main, spawner);
  parts.windowCar = &car.gameObject();
  parts.windowUpgrade = &SubContentUpgrade::Build(main);
  parts.windowColor = &SubContentColor::Build(main);
  parts.windowCustomize = &SubContentCustomize::Build(main, cameras);
  // The paint and customize windows get the spawner after they are built, while the vehicle window
  // takes it in its own Build.
  parts.windowColor->SetShowroom(spawner);
  parts.windowCustomize->SetShowroom(spawner);
  for (engine::GameObject* panel : {&car.gameObject(), &parts.windowUpgrade->gameObject(),
                                    &parts.windowColor->gameObject(), &parts.windowCustomize->gameObject()}) {
    auto& rt = engine::RectTransform::Of(*panel);
    rt.anchorMin = rt.anchorMax = {0.0f, 0.5f};
    // The anchor is the screen's left edge and the position is the panel's centre, so half the
    // width is added: a panel 600 wide sits at 324 and starts at 24. The height each window chose
    // is left alone.
    rt.anchoredPosition.x = kMargin + rt.sizeDelta.x / 2;
  }
}

}  // namespace

CanvasGarage& CanvasGarage::Build(engine::Transform& parent, VehicleSpawner* spawner, Cameras* cameras) {
  // The tabs start hidden: none of them may wake up before the whole tree is wired.
  engine::BuildScope scope;
  engine::GameObject& root = Widgets::Full("CanvasGarage", parent);
  auto& garage = root.AddComponent<CanvasGarage>();
  Parts parts;
  parts.spawner = spawner;
  parts.cameras = cameras;
  engine::GameObject& main = Widgets::Full("mainWindow", root.transform());
  parts.mainWindow = &main;
  // Clear, so the showroom vehicle shows, but it keeps presses off the menu underneath.
  Widgets::Cover("blocker", main.transform(), glm::vec4(0.0f));
  BuildTabBar(main.transform(), parts);
  BuildWallet(main.transform(), parts);
  BuildTabWindows(main.transform(), spawner, cameras, parts);
  // Only the main window is switched off. The root stays active, so OnEnable can tie up the
  // buttons before the garage is first shown.
  main.SetActive(false);
  // Has to happen while the build scope is still open, because OnEnable reads the parts only once.
  garage.Bind(std::move(parts));
  return garage;
}

}  // namespace game::lobby
