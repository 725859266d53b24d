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

void CanvasGarage::OnEnable() {
  if (initialized_) return;
  initialized_ = true;
  InitUI();
}

void CanvasGarage::Update() {
  if (!mainWindow || !mainWindow->activeSelf() || !context().Get<PlayerSave>().data()) return;
  if (textMoney) textMoney->text = CanvasMainMenu::FormatAmount(context().Get<PlayerSave>().data()->user.money);
  if (textCoin) textCoin->text = CanvasMainMenu::FormatAmount(context().Get<PlayerSave>().data()->user.coin);
}

void CanvasGarage::InitUI() {
  if (btnClose) btnClose->onClick.AddListener([this] { HideMainWindow(); });
  if (btnCar) btnCar->onClick.AddListener([this] { OnClickCar(); });
  if (btnEngine) btnEngine->onClick.AddListener([this] { OnClickEngine(); });
  if (btnBrake) btnBrake->onClick.AddListener([this] { OnClickBrake(); });
  if (btnTire) btnTire->onClick.AddListener([this] { OnClickTire(); });
  if (btnColor) btnColor->onClick.AddListener([this] { OnClickColor(); });
  if (btnCustomize) btnCustomize->onClick.AddListener([this] { OnClickCustomize(); });
}

void CanvasGarage::ShowMainWindow() {
  UnselectAll();
  HideAllWindow();
  if (mainWindow) mainWindow->SetActive(true);
}

void CanvasGarage::HideMainWindow() {
  if (mainWindow) mainWindow->SetActive(false);
  SpawnCurrentUserCar();
  if (cameras) cameras->SwitchCam(0);
}

void CanvasGarage::UnselectAll() {
  PlaySound("click1");
  for (engine::Button* tab : {btnCar.get(), btnEngine.get(), btnBrake.get(), btnTire.get(), btnColor.get(),
                              btnCustomize.get()})
    Tint(tab, unSelCol);
  if (lastSubMenuIsCar) SpawnCurrentUserCar();
}

void CanvasGarage::HideAllWindow() {
  if (windowCar) windowCar->SetActive(false);
  if (windowUpgrade) windowUpgrade->gameObject().SetActive(false);
  if (windowColor) windowColor->gameObject().SetActive(false);
  if (windowCustomize) windowCustomize->gameObject().SetActive(false);
}

void CanvasGarage::SpawnCurrentUserCar() {
  if (!spawner) return;
  const int carId = LobbySession::In(context()).carId();
  if (const Car* car = Database::In(context()) ? Database::In(context())->carById.Find(carId) : nullptr)
    spawner->Spawn(VehicleLivery::Of(context().Get<PlayerSave>(), *car));
  else spawner->Spawn(carId);
}

void CanvasGarage::OnClickCar() {
  UnselectAll();
  HideAllWindow();
  Tint(btnCar.get(), selCol);
  if (windowCar) windowCar->SetActive(true);
  SpawnCurrentUserCar();
  lastSubMenuIsCar = true;
  if (cameras) cameras->SwitchCam(0);
}

void CanvasGarage::OpenPartsTab(engine::Button* tab, int type) {
  UnselectAll();
  HideAllWindow();
  Tint(tab, selCol);
  if (windowUpgrade) {
    windowUpgrade->gameObject().SetActive(true);
    windowUpgrade->_type = type;
    if (type == 1) windowUpgrade->ShowEngine();
    if (type == 2) windowUpgrade->ShowBrake();
    if (type == 3) windowUpgrade->ShowTire();
  }
  lastSubMenuIsCar = false;
  if (cameras) cameras->SwitchCam(0);
}

void CanvasGarage::OnClickEngine() { OpenPartsTab(btnEngine.get(), 1); }
void CanvasGarage::OnClickBrake() { OpenPartsTab(btnBrake.get(), 2); }
void CanvasGarage::OnClickTire() { OpenPartsTab(btnTire.get(), 3); }

void CanvasGarage::OnClickColor() {
  UnselectAll();
  HideAllWindow();
  Tint(btnColor.get(), selCol);
  if (windowColor) windowColor->gameObject().SetActive(true);
  lastSubMenuIsCar = false;
  if (cameras) cameras->SwitchCam(0);
}

void CanvasGarage::OnClickCustomize() {
  UnselectAll();
  HideAllWindow();
  Tint(btnCustomize.get(), selCol);
  if (windowCustomize) windowCustomize->gameObject().SetActive(true);
  lastSubMenuIsCar = false;
  if (cameras) cameras->SwitchCam(1);
}

void CanvasGarage::SaveGame() {
  if (!ProgressSaver::Save(engine::World::Get().context().Get<PlayerSave>()) && engine::World::Get().context().Get<PlayerSave>().data()) UnsavedProgressPopup::Show({}, {});
}

void CanvasGarage::RePackCustomDataList() {
  if (!engine::World::Get().context().Get<PlayerSave>().data()) return;
  auto& list = engine::World::Get().context().Get<PlayerSave>().data()->customDataList.cutomDatas;
  // The table is the master copy: one record per vehicle, in the order the list first had them.
  std::vector<CustomDataV5> packed;
  for (const CustomDataV5& record : list) {
    CustomDataV5* livery = engine::World::Get().context().Get<PlayerSave>().Livery(record.carId);
    if (!livery) continue;
    bool seen = std::any_of(packed.begin(), packed.end(), [&](const CustomDataV5& p) { return p.carId == record.carId; });
    if (!seen) packed.push_back(*livery);
  }
  list = std::move(packed);
  engine::World::Get().context().Get<PlayerSave>().RebuildCustomDataById();
  SaveGame();
  PlaySound("cring1");
}

CustomDataV5& CanvasGarage::EnsureLivery(GameData& data, const Car& car) {
  for (CustomDataV5& livery : data.customDataList.cutomDatas)
    if (livery.carId == car.ID) return livery;
  data.customDataList.cutomDatas.push_back(VehicleLivery::Built(car));
  return data.customDataList.cutomDatas.back();
}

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

void CanvasGarage::Translated(engine::Button& button, const char* key) {
  if (engine::Transform* caption = button.transform().Find("text"))
    if (auto* label = caption->gameObject().GetComponent<engine::Text>()) Translated(*label, key);
}

void CanvasGarage::ClearRows(engine::Transform& container) {
  for (int i = container.childCount() - 1; i >= 1; --i) {
    engine::GameObject& row = container.GetChild(i)->gameObject();
    row.SetActive(false);
    engine::Destroy(row);
  }
}

void CanvasGarage::RegisterWindow() {
  LobbyWindows::Register(LobbyWindows::kGarage, [](LobbyWindowContext& context) {
    CanvasGarage& garage = Build(context.canvas, context.spawner.get(), context.cameras.get());
    engine::Ref<CanvasGarage> shown(&garage);
    LobbyWindow window;
    window.show = [shown] {
      if (shown) shown->ShowMainWindow();
    };
    window.closeButton = garage.btnClose;
    // The editors inside the tabs close on their own first, with Esc too.
    if (garage.windowColor) LobbyWindows::Track("garage.picker", {nullptr, garage.windowColor->btnClosePicker});
    if (garage.windowCustomize) {
      LobbyWindows::Track("garage.route", {nullptr, garage.windowCustomize->btnCloseRoute});
      LobbyWindows::Track("garage.plate", {nullptr, garage.windowCustomize->btnClosePlate});
    }
    return window;
  });
}

CanvasGarage& CanvasGarage::Build(engine::Transform& parent, VehicleSpawner* spawner, Cameras* cameras) {
  // The tabs start hidden: none of them may wake up before the whole tree is wired.
  engine::BuildScope scope;
  engine::GameObject& root = Widgets::Full("CanvasGarage", parent);
  auto& garage = root.AddComponent<CanvasGarage>();
  garage.spawner = spawner;
  garage.cameras = cameras;

  engine::GameObject& main = Widgets::Full("mainWindow", root.transform());
  garage.mainWindow = &main;
  // Clear, so the showroom vehicle shows, but it keeps presses off the menu underneath.
  Widgets::Cover("blocker", main.transform(), glm::vec4(0.0f));
  // The band at the top hides the menu's top bar; the tabs and the close button sit on it.
  // Opaque, unlike the windows' own colour: nothing of the menu may show through.
  const glm::vec4 cover{Widgets::kWindow.r, Widgets::kWindow.g, Widgets::kWindow.b, 1.0f};
  engine::Image& band = Widgets::Box("band", main.transform(), {0, 0}, {0, 190}, cover, "");
  auto& bandRect = engine::RectTransform::Of(band.gameObject());
  bandRect.anchorMin = {0.0f, 1.0f};
  bandRect.anchorMax = {1.0f, 1.0f};
  bandRect.pivot = {0.5f, 1.0f};
  // The tab bar spans the band from the left margin to the close button in the top-right corner,
  // and each tab takes a sixth of it, so they fit from 4:3 to 21:9.
  constexpr float kMargin = 24, kClose = 110, kBandMiddle = -90;
  engine::Image& bar = Widgets::Box("tabs", main.transform(), {0, 0}, {0, 0}, {0.09f, 0.11f, 0.15f, 1.0f}, "rounded");
  auto& barRect = engine::RectTransform::Of(bar.gameObject());
  barRect.anchorMin = {0.0f, 1.0f};
  barRect.anchorMax = {1.0f, 1.0f};
  barRect.sizeDelta = {-(3 * kMargin + kClose), 120};
  barRect.anchoredPosition = {-(kMargin + kClose) / 2, kBandMiddle};
  struct Tab {
    const char* name;
    const char* caption;
    const char* key;
    engine::Ref<engine::Button>* field;
  };
  const std::vector<Tab> tabs{{"btnCar", "Kendaraan", "garage.vehicle", &garage.btnCar},
                              {"btnEngine", "Mesin", "garage.engine", &garage.btnEngine},
                              {"btnBrake", "Rem", "garage.brake", &garage.btnBrake},
                              {"btnTire", "Ban", "garage.tire", &garage.btnTire},
                              {"btnColor", "Warna", "garage.paint", &garage.btnColor},
                              {"btnCustomize", "Kustom", "garage.customize", &garage.btnCustomize}};
  for (size_t i = 0; i < tabs.size(); ++i) {
    engine::Text* caption = nullptr;
    engine::Button& tab =
        Widgets::CaptionButton(tabs[i].name, bar.transform(), {0, 0}, {226, 92}, tabs[i].caption, &caption);
    auto& tabRect = engine::RectTransform::Of(tab.gameObject());
    tabRect.anchorMin = {static_cast<float>(i) / tabs.size(), 0.5f};
    tabRect.anchorMax = {static_cast<float>(i + 1) / tabs.size(), 0.5f};
    tabRect.sizeDelta.x = -14;  // the caption keeps the width it was made with
    caption->fontSize = 34.0f;
    Translated(tab, tabs[i].key);
    *tabs[i].field = &tab;
  }
  engine::Button& close = Widgets::CaptionButton("btnClose", main.transform(), {0, 0}, {kClose, kClose}, "");
  auto& closeRect = engine::RectTransform::Of(close.gameObject());
  closeRect.anchorMin = closeRect.anchorMax = {1.0f, 1.0f};
  closeRect.anchoredPosition = {-(kMargin + kClose / 2), kBandMiddle};
  Widgets::Box("icon", close.transform(), {0, 0}, {64, 64}, Widgets::kWhite, "icon_close").raycastTarget = false;
  garage.btnClose = &close;

  // The balances at the bottom right, over the menu's start row.
  engine::Image& wallet = Widgets::Box("wallet", main.transform(), {0, 0}, {1150, 170}, cover, "rounded");
  auto& walletRect = engine::RectTransform::Of(wallet.gameObject());
  walletRect.anchorMin = walletRect.anchorMax = walletRect.pivot = {1.0f, 0.0f};
  walletRect.anchoredPosition = {-24, 16};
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
  Translated(title, "lobby.garage");
  garage.textMoney = &amount("money", -45, 390, false);
  garage.textCoin = &amount("coin", 365, 390, true);

  SubContentCar& car = SubContentCar::Build(main.transform(), spawner);
  garage.windowCar = &car.gameObject();
  garage.windowUpgrade = &SubContentUpgrade::Build(main.transform());
  garage.windowColor = &SubContentColor::Build(main.transform());
  garage.windowCustomize = &SubContentCustomize::Build(main.transform(), cameras);
  garage.windowColor->SetShowroom(spawner);
  garage.windowCustomize->SetShowroom(spawner);
  // Each tab's panel keeps to the left edge, inside the margin, so a 4:3 screen shows it whole
  // and the showroom keeps the middle.
  for (engine::GameObject* panel : {&car.gameObject(), &garage.windowUpgrade->gameObject(),
                                    &garage.windowColor->gameObject(), &garage.windowCustomize->gameObject()}) {
    auto& rt = engine::RectTransform::Of(*panel);
    rt.anchorMin = rt.anchorMax = {0.0f, 0.5f};
    rt.anchoredPosition.x = kMargin + rt.sizeDelta.x / 2;
  }
  main.SetActive(false);
  return garage;
}

}  // namespace game::lobby
