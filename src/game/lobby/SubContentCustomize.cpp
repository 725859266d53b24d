#include "game/lobby/SubContentCustomize.h"

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/OnlineState.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/WindowUpgrade.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

void SubContentCustomize::Awake() {
  _priceRouteMoney = static_cast<float>(Prefs::GetInt(kRouteMoneyKey, kDefaultRouteMoney));
  _priceRouteCoin = static_cast<float>(Prefs::GetInt(kRouteCoinKey, kDefaultRouteCoin));
  _pricePlateMoney = static_cast<float>(Prefs::GetInt(kPlateMoneyKey, kDefaultPlateMoney));
  _pricePlateCoin = static_cast<float>(Prefs::GetInt(kPlateCoinKey, kDefaultPlateCoin));
}

void SubContentCustomize::OnEnable() {
  if (showroom_ && showroom_->spawned()) _curVehicle = showroom_->spawned();
  RestoreData();
  if (initialized_) return;
  initialized_ = true;
  InitUI();
}

std::vector<std::string> SubContentCustomize::SplitPlate(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 2) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) break;
    parts.push_back(text.substr(start, space - start));
    start = space + 1;
  }
  parts.push_back(text.substr(std::min(start, text.size())));
  parts.resize(3);
  return parts;
}

void SubContentCustomize::RestoreData() {
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  plate = record->numberPlate;
  routeFrom = record->routeFrom;
  routeTo = record->routeTo;
  std::vector<std::string> parts = SplitPlate(plate);
  if (eda) eda->SetTextWithoutNotify(parts[0]);
  if (edb) edb->SetTextWithoutNotify(parts[1]);
  if (edc) edc->SetTextWithoutNotify(parts[2]);
  if (edFrom) edFrom->SetTextWithoutNotify(routeFrom);
  if (edTo) edTo->SetTextWithoutNotify(routeTo);
  PreviewRoute();
  PreviewPlate();
  // Whatever was typed and not paid for never stays on the vehicle.
  if (_curVehicle) {
    _curVehicle->SetRouteOnly(routeFrom, routeTo);
    _curVehicle->SetPlateOnly(plate);
  }
}

void SubContentCustomize::PreviewRoute() {
  auto text = [](const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); };
  if (previewRoute_) previewRoute_->text = text(edFrom) + "  -  " + text(edTo);
}

void SubContentCustomize::PreviewPlate() {
  auto text = [](const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); };
  if (previewPlate_) previewPlate_->text = text(eda) + " " + text(edb) + " " + text(edc);
}

void SubContentCustomize::InitUI() {
  if (txtPriceCoin_route) txtPriceCoin_route->text = NumberFormat::N0(_priceRouteCoin);
  if (txtPriceMoney_route) txtPriceMoney_route->text = NumberFormat::N0(_priceRouteMoney);
  if (txtPriceCoin_plate) txtPriceCoin_plate->text = NumberFormat::N0(_pricePlateCoin);
  if (txtPriceMoney_plate) txtPriceMoney_plate->text = NumberFormat::N0(_pricePlateMoney);
  // The two editors share one place on screen: opening one closes the other as its close button
  // would, so the one asked for is the one on show.
  if (btnRoute)
    btnRoute->onClick.AddListener([this] {
      if (windowPlate && windowPlate->activeSelf()) {
        windowPlate->SetActive(false);
        RestoreData();
      }
      if (windowRoute) windowRoute->SetActive(true);
      if (cameras) cameras->SwitchCam(1);
    });
  if (btnPlate)
    btnPlate->onClick.AddListener([this] {
      if (windowRoute && windowRoute->activeSelf()) {
        windowRoute->SetActive(false);
        RestoreData();
      }
      if (windowPlate) windowPlate->SetActive(true);
      if (cameras) cameras->SwitchCam(2);
    });
  if (btnCloseRoute)
    btnCloseRoute->onClick.AddListener([this] {
      if (windowRoute) windowRoute->SetActive(false);
      RestoreData();
    });
  if (btnClosePlate)
    btnClosePlate->onClick.AddListener([this] {
      if (windowPlate) windowPlate->SetActive(false);
      RestoreData();
    });
  // The editor shows the sign and the plate as they are typed.
  for (engine::InputField* field : {edFrom.get(), edTo.get()})
    if (field) field->onValueChanged.AddListener([this](const std::string&) { PreviewRoute(); });
  for (engine::InputField* field : {eda.get(), edb.get(), edc.get()})
    if (field) field->onValueChanged.AddListener([this](const std::string&) { PreviewPlate(); });
  if (btnBuyCoin_route) btnBuyCoin_route->onClick.AddListener([this] { BuyRouteCoin(); });
  if (btnBuyMoney_route) btnBuyMoney_route->onClick.AddListener([this] { BuyRouteMoney(); });
  if (btnBuyCoin_plate) btnBuyCoin_plate->onClick.AddListener([this] { BuyPlateCoin(); });
  if (btnBuyMoney_plate) btnBuyMoney_plate->onClick.AddListener([this] { BuyPlateMoney(); });
}

void SubContentCustomize::RePackCustomDataList() { CanvasGarage::RePackCustomDataList(); }

void SubContentCustomize::BuyRouteCoin() { BuyRoute(true); }
void SubContentCustomize::BuyRouteMoney() { BuyRoute(false); }
void SubContentCustomize::BuyPlateCoin() { BuyPlate(true); }
void SubContentCustomize::BuyPlateMoney() { BuyPlate(false); }

namespace {
// Takes `price` from the chosen balance; false (and the translated toast) when it is too low.
bool Pay(bool withCoins, float priceCoin, float priceMoney) {
  if (!engine::World::Get().context().Get<PlayerSave>().data()) return false;
  UserV5& user = engine::World::Get().context().Get<PlayerSave>().data()->user;
  float& balance = withCoins ? user.coin : user.money;
  float price = withCoins ? priceCoin : priceMoney;
  if (balance < price) {
    CanvasGarage::Toast(I18n::Fields[withCoins ? "shop.not_enough_coin" : "shop.not_enough_money"]);
    return false;
  }
  if (!CanvasGarage::CurrentLivery()) return false;
  balance -= price;
  return true;
}

std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }
}  // namespace

void SubContentCustomize::BuyRoute(bool withCoins) {
  if (!Pay(withCoins, _priceRouteCoin, _priceRouteMoney)) return;
  std::string from = TextOf(edFrom);
  std::string to = TextOf(edTo);
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  record->routeFrom = from;
  record->routeTo = to;
  RePackCustomDataList();
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (windowRoute) windowRoute->SetActive(false);
  if (_curVehicle) _curVehicle->SetRouteOnly(from, to);
}

void SubContentCustomize::BuyPlate(bool withCoins) {
  if (!Pay(withCoins, _pricePlateCoin, _pricePlateMoney)) return;
  plate = TextOf(eda) + " " + TextOf(edb) + " " + TextOf(edc);
  std::string bought = plate;
  CanvasGarage::CurrentLivery()->numberPlate = bought;
  RePackCustomDataList();
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (windowPlate) windowPlate->SetActive(false);
  if (_curVehicle) _curVehicle->SetPlateOnly(bought);
}

namespace {
engine::InputField& Field(const std::string& name, engine::Transform& parent, glm::vec2 position, glm::vec2 size,
                          int limit, bool plate) {
  engine::Image& back = Widgets::Box(name, parent, position, size, Widgets::kWhite, "rounded");
  auto& field = back.gameObject().AddComponent<engine::InputField>();
  field.characterLimit = limit;
  if (plate) {
    // Plate parts are joined by single spaces, so a part itself holds none.
    field.contentType = engine::InputField::ContentType::Alphanumeric;
    field.upperCase = true;
  }
  engine::Text& label = Widgets::Label("text", back.transform(), {0, 0}, size - glm::vec2(20, 10), "", 40.0f);
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  field.textComponent = &label;
  return field;
}

// A buy button whose price label lands in `price`.
engine::Button& BuyButton(const char* name, engine::Transform& parent, glm::vec2 position, bool coin,
                          engine::Ref<engine::Text>& price) {
  engine::Text* label = nullptr;
  engine::Button& button = WindowUpgrade::BuyButton(name, parent, position, coin, label);
  price = label;
  return button;
}

engine::Button& CloseButton(const char* name, engine::Transform& parent, glm::vec2 position) {
  engine::Button& close = Widgets::CaptionButton(name, parent, position, {80, 80}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {48, 48}, Widgets::kWhite, "icon_close").raycastTarget = false;
  return close;
}
}  // namespace

SubContentCustomize& SubContentCustomize::Build(engine::Transform& parent, Cameras* cameras) {
  engine::BuildScope scope;
  engine::Image& panel = Widgets::Box("windowCustomize", parent, {-620, -85}, {620, 850}, Widgets::kWindow, "rounded");
  auto& tab = panel.gameObject().AddComponent<SubContentCustomize>();
  tab.cameras = cameras;
  engine::Text& title = Widgets::Label("title", panel.transform(), {0, 380}, {560, 80}, "Kustom", 40.0f);
  title.bold = true;
  CanvasGarage::Translated(title, "garage.customize");
  tab.btnRoute = &Widgets::CaptionButton("btnRoute", panel.transform(), {0, 250}, {520, 110}, "Papan Trayek");
  CanvasGarage::Translated(*tab.btnRoute, "garage.route_sign");
  tab.btnPlate = &Widgets::CaptionButton("btnPlate", panel.transform(), {0, 110}, {520, 110}, "Plat Nomor");
  CanvasGarage::Translated(*tab.btnPlate, "garage.plate");

  const glm::vec4 editorColor{0.09f, 0.11f, 0.15f, 1.0f};
  engine::Image& route = Widgets::Box("windowRoute", panel.transform(), {0, -190}, {580, 460}, editorColor, "rounded");
  tab.windowRoute = &route.gameObject();
  CanvasGarage::Translated(Widgets::Label("labelFrom", route.transform(), {-200, 130}, {140, 60}, "Dari", 32.0f), "from");
  tab.edFrom = &Field("edFrom", route.transform(), {70, 130}, {380, 80}, 16, false);
  CanvasGarage::Translated(Widgets::Label("labelTo", route.transform(), {-200, 20}, {140, 60}, "Ke", 32.0f), "garage.to");
  tab.edTo = &Field("edTo", route.transform(), {70, 20}, {380, 80}, 16, false);
  engine::Image& sign =
      Widgets::Box("previewRoute", route.transform(), {0, -62}, {540, 64}, {0.05f, 0.05f, 0.05f, 1}, "rounded");
  tab.previewRoute_ = &Widgets::Label("text", sign.transform(), {0, 0}, {520, 60}, "", 32.0f);
  tab.previewRoute_->color = {1.0f, 0.72f, 0.2f, 1};
  tab.btnBuyMoney_route = &BuyButton("btnBuyMoney", route.transform(), {-137, -150}, false, tab.txtPriceMoney_route);
  tab.btnBuyCoin_route = &BuyButton("btnBuyCoin", route.transform(), {137, -150}, true, tab.txtPriceCoin_route);
  tab.btnCloseRoute = &CloseButton("btnClose", route.transform(), {240, 190});
  route.gameObject().SetActive(false);

  engine::Image& plateEditor = Widgets::Box("windowPlate", panel.transform(), {0, -190}, {580, 460}, editorColor, "rounded");
  tab.windowPlate = &plateEditor.gameObject();
  tab.eda = &Field("eda", plateEditor.transform(), {-185, 60}, {120, 90}, 2, true);
  tab.edb = &Field("edb", plateEditor.transform(), {-15, 60}, {190, 90}, 4, true);
  tab.edc = &Field("edc", plateEditor.transform(), {170, 60}, {150, 90}, 3, true);
  engine::Image& plateSign =
      Widgets::Box("previewPlate", plateEditor.transform(), {0, -45}, {360, 70}, {0.05f, 0.05f, 0.05f, 1}, "rounded");
  tab.previewPlate_ = &Widgets::Label("text", plateSign.transform(), {0, 0}, {340, 64}, "", 38.0f);
  tab.previewPlate_->bold = true;
  tab.btnBuyMoney_plate = &BuyButton("btnBuyMoney", plateEditor.transform(), {-137, -150}, false, tab.txtPriceMoney_plate);
  tab.btnBuyCoin_plate = &BuyButton("btnBuyCoin", plateEditor.transform(), {137, -150}, true, tab.txtPriceCoin_plate);
  tab.btnClosePlate = &CloseButton("btnClose", plateEditor.transform(), {240, 190});
  plateEditor.gameObject().SetActive(false);

  panel.gameObject().SetActive(false);
  return tab;
}

}  // namespace game::lobby
