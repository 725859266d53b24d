/*
 * Lets the player edit the route sign and number plate of the current vehicle in two small
 * windows, and stores either one for a price. Typing changes only the preview labels. A purchase
 * goes through Pay, which takes the price, then writes the field texts into the livery record and
 * repacks it. RestoreData is the way back: it refills fields, previews and vehicle from the
 * record, and runs on opening the tab, on closing an editor and after a purchase. It must
 * therefore come after the record is written, or the bought text would be lost.
 */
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

// Sign and plate each have a money and a coin price, read once from the preferences with the
// constants as defaults.
void SubContentCustomize::Awake() {
  priceRouteMoney_ = static_cast<float>(Prefs::GetInt(kRouteMoneyKey, kDefaultRouteMoney));
  priceRouteCoin_ = static_cast<float>(Prefs::GetInt(kRouteCoinKey, kDefaultRouteCoin));
  pricePlateMoney_ = static_cast<float>(Prefs::GetInt(kPlateMoneyKey, kDefaultPlateMoney));
  pricePlateCoin_ = static_cast<float>(Prefs::GetInt(kPlateCoinKey, kDefaultPlateCoin));
}

void SubContentCustomize::Bind(Parts parts) { parts_ = std::move(parts); }

void SubContentCustomize::OnEnable() {
  // The showroom may have changed vehicles since the tab was last open; with none on show the
  // earlier one is kept.
  if (showroom_ && showroom_->spawned()) curVehicle_ = showroom_->spawned();
  RestoreData();
  if (initialized_) return;
  // The flag keeps InitUI to a single run. Listeners added twice would charge twice for one press.
  initialized_ = true;
  InitUI();
}

// Cuts a plate at its first two spaces and always returns three parts, so callers may index 0 to 2
// unchecked. "B 1234 XYZ" gives "B", "1234" and "XYZ"; "B 1234" gives an empty third part, and an
// empty text gives three empty ones. Further spaces stay in the third part.
std::vector<std::string> SubContentCustomize::SplitPlate(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() < 2) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) break;
    parts.push_back(text.substr(start, space - start));
    // Two spaces in a row give an empty part between them, so a plate saved with an empty middle
    // keeps its last part in the last field.
    start = space + 1;
  }
  // After a space at the very end, start equals the text's size, and the rest is simply empty.
  parts.push_back(text.substr(std::min(start, text.size())));
  parts.resize(3);
  return parts;
}

// Without a livery nothing changes, so the fields keep what they showed.
void SubContentCustomize::RestoreData() {
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  if (!record) return;
  plate_ = record->numberPlate;
  routeFrom_ = record->routeFrom;
  routeTo_ = record->routeTo;
  std::vector<std::string> parts = SplitPlate(plate_);
  // The fields are set without notifying, so their listeners do not run; the two previews are
  // refreshed by hand below, once all five fields hold their new text.
  if (parts_.eda) parts_.eda->SetTextWithoutNotify(parts[0]);
  if (parts_.edb) parts_.edb->SetTextWithoutNotify(parts[1]);
  if (parts_.edc) parts_.edc->SetTextWithoutNotify(parts[2]);
  if (parts_.edFrom) parts_.edFrom->SetTextWithoutNotify(routeFrom_);
  if (parts_.edTo) parts_.edTo->SetTextWithoutNotify(routeTo_);
  PreviewRoute();
  PreviewPlate();
  // Whatever was typed and not paid for never stays on the vehicle.
  if (curVehicle_) {
    curVehicle_->SetRouteOnly(routeFrom_, routeTo_);
    curVehicle_->SetPlateOnly(plate_);
  }
}

// Reads the fields rather than the saved names, so unpaid text shows too. Fields "A" and "B" give
// "A  -  B", and a missing field counts as empty.
void SubContentCustomize::PreviewRoute() {
  auto text = [](const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); };
  if (parts_.previewRoute) parts_.previewRoute->text = text(parts_.edFrom) + "  -  " + text(parts_.edTo);
}

void SubContentCustomize::PreviewPlate() {
  auto text = [](const engine::Ref<engine::InputField>& f) { return f ? f->text() : std::string(); };
  if (parts_.previewPlate)
    parts_.previewPlate->text = text(parts_.eda) + " " + text(parts_.edb) + " " + text(parts_.edc);
}

void SubContentCustomize::InitUI() {
  if (parts_.routePriceCoin) parts_.routePriceCoin->text = NumberFormat::N0(priceRouteCoin_);
  if (parts_.routePriceMoney) parts_.routePriceMoney->text = NumberFormat::N0(priceRouteMoney_);
  if (parts_.platePriceCoin) parts_.platePriceCoin->text = NumberFormat::N0(pricePlateCoin_);
  if (parts_.platePriceMoney) parts_.platePriceMoney->text = NumberFormat::N0(pricePlateMoney_);
  // The two editors share one place on screen: opening one closes the other as its close button
  // would, so the one asked for is the one on show.
  if (parts_.btnRoute)
    parts_.btnRoute->onClick.AddListener([this] {
      // Saved texts are put back only when the other editor was open. Pressing this button while
      // the route editor is already open keeps what has been typed there.
      if (parts_.windowPlate && parts_.windowPlate->activeSelf()) {
        parts_.windowPlate->SetActive(false);
        RestoreData();
      }
      if (parts_.windowRoute) parts_.windowRoute->SetActive(true);
      if (parts_.cameras) parts_.cameras->SwitchCam(1);
    });
  if (parts_.btnPlate)
    parts_.btnPlate->onClick.AddListener([this] {
      // The same exchange the other way round: typed route names that were not paid for are
      // dropped before the plate editor shows.
      if (parts_.windowRoute && parts_.windowRoute->activeSelf()) {
        parts_.windowRoute->SetActive(false);
        RestoreData();
      }
      if (parts_.windowPlate) parts_.windowPlate->SetActive(true);
      if (parts_.cameras) parts_.cameras->SwitchCam(2);
    });
  if (parts_.btnCloseRoute)
    parts_.btnCloseRoute->onClick.AddListener([this] {
      if (parts_.windowRoute) parts_.windowRoute->SetActive(false);
      // Closing is cancelling: the saved texts return to the fields, the previews and the vehicle.
      RestoreData();
    });
  if (parts_.btnClosePlate)
    parts_.btnClosePlate->onClick.AddListener([this] {
      if (parts_.windowPlate) parts_.windowPlate->SetActive(false);
      RestoreData();
    });
  // The editor shows the sign and the plate as they are typed.
  for (engine::InputField* field : {parts_.edFrom.get(), parts_.edTo.get()})
    if (field) field->onValueChanged.AddListener([this](const std::string&) { PreviewRoute(); });
  // All three fields share one preview, so a change in any of them rebuilds the whole plate.
  for (engine::InputField* field : {parts_.eda.get(), parts_.edb.get(), parts_.edc.get()})
    if (field) field->onValueChanged.AddListener([this](const std::string&) { PreviewPlate(); });
  if (parts_.routeBuyCoin) parts_.routeBuyCoin->onClick.AddListener([this] { BuyRouteCoin(); });
  if (parts_.routeBuyMoney) parts_.routeBuyMoney->onClick.AddListener([this] { BuyRouteMoney(); });
  if (parts_.plateBuyCoin) parts_.plateBuyCoin->onClick.AddListener([this] { BuyPlateCoin(); });
  if (parts_.plateBuyMoney) parts_.plateBuyMoney->onClick.AddListener([this] { BuyPlateMoney(); });
}

void SubContentCustomize::RePackCustomDataList() { CanvasGarage::RePackCustomDataList(); }

void SubContentCustomize::BuyRouteCoin() { BuyRoute(true); }
void SubContentCustomize::BuyRouteMoney() { BuyRoute(false); }
void SubContentCustomize::BuyPlateCoin() { BuyPlate(true); }
void SubContentCustomize::BuyPlateMoney() { BuyPlate(false); }

namespace {
// Takes `price` from the chosen balance; false (and the translated toast) when it is too low.
bool Pay(bool withCoins, float priceCoin, float priceMoney) {
  // A free function has no component context of its own, so it reaches the save through the world.
  if (!engine::World::Get().context().Get<PlayerSave>().data()) return false;
  UserV5& user = engine::World::Get().context().Get<PlayerSave>().data()->user;
  // A reference, so the subtraction below lands in the save itself and not in a copy.
  float& balance = withCoins ? user.coin : user.money;
  float price = withCoins ? priceCoin : priceMoney;
  if (balance < price) {
    CanvasGarage::Toast(I18n::Fields[withCoins ? "shop.not_enough_coin" : "shop.not_enough_money"]);
    return false;
  }
  // Checked before the price is taken: without a livery there is nothing to write to, so nothing
  // is charged. A true result also tells the callers that they may use CurrentLivery without
  // testing it.
  if (!CanvasGarage::CurrentLivery()) return false;
  balance -= price;
  return true;
}

std::string TextOf(const engine::Ref<engine::InputField>& field) { return field ? field->text() : std::string(); }
}  // namespace

// Pay must succeed before anything is written; when it fails, the typed names stay in the open
// editor and the player can try the other currency.
void SubContentCustomize::BuyRoute(bool withCoins) {
  if (!Pay(withCoins, priceRouteCoin_, priceRouteMoney_)) return;
  // The names are copied out of the fields first, because RestoreData below writes to those same
  // fields.
  std::string from = TextOf(parts_.edFrom);
  std::string to = TextOf(parts_.edTo);
  CustomDataV5* record = CanvasGarage::CurrentLivery();
  record->routeFrom = from;
  record->routeTo = to;
  RePackCustomDataList();
  // The record already holds the new names, so this refills the fields with what was bought.
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (parts_.windowRoute) parts_.windowRoute->SetActive(false);
  if (curVehicle_) curVehicle_->SetRouteOnly(from, to);
}

void SubContentCustomize::BuyPlate(bool withCoins) {
  if (!Pay(withCoins, pricePlateCoin_, pricePlateMoney_)) return;
  // Both spaces are written even when a part is empty, so SplitPlate can put each part back in its
  // own field. An empty first part with "1234" and "XY" is stored as " 1234 XY" and splits into
  // the same three.
  plate_ = TextOf(parts_.eda) + " " + TextOf(parts_.edb) + " " + TextOf(parts_.edc);
  // RestoreData assigns plate_ anew from the record, so the bought text is kept in a copy of its
  // own for the vehicle.
  std::string bought = plate_;
  CanvasGarage::CurrentLivery()->numberPlate = bought;
  RePackCustomDataList();
  RestoreData();
  OnlineState::In(context()).ProfileChanged();
  if (parts_.windowPlate) parts_.windowPlate->SetActive(false);
  if (curVehicle_) curVehicle_->SetPlateOnly(bought);
}

namespace {
// Builds a white box that is itself the input field, with a dark label inside to show the text.
// The limit counts characters, and the plate flag adds the stricter rules for plate parts.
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
  // The label is 20 narrower and 10 lower than its box, so a field of 380 by 80 has 360 by 70 for
  // text.
  engine::Text& label = Widgets::Label("text", back.transform(), {0, 0}, size - glm::vec2(20, 10), "", 40.0f);
  label.color = {0.1f, 0.1f, 0.1f, 1.0f};
  field.textComponent = &label;
  return field;
}

// A buy button whose price label lands in `price`.
engine::Button& BuyButton(const char* name, engine::Transform& parent, glm::vec2 position, bool coin,
                          engine::Ref<engine::Text>& price) {
  // The shared builder returns its label through a plain pointer, while the parts hold a Ref, so a
  // local stands between the two.
  engine::Text* label = nullptr;
  engine::Button& button = WindowUpgrade::BuyButton(name, parent, position, coin, label);
  price = label;
  return button;
}

engine::Button& CloseButton(const char* name, engine::Transform& parent, glm::vec2 position) {
  engine::Button& close = Widgets::CaptionButton(name, parent, position, {80, 80}, "");
  // The icon takes the place of a caption and ignores presses, so they reach the button under it.
  Widgets::Box("icon", close.transform(), {0, 0}, {48, 48}, Widgets::kWhite, "icon_close").raycastTarget = false;
  return close;
}
}  // namespace

SubContentCustomize& SubContentCustomize::Build(engine::Transform& parent, Cameras* cameras) {
  engine::BuildScope scope;
  engine::Image& panel = Widgets::Box("windowCustomize", parent, {-620, -85}, {620, 850}, Widgets::kWindow, "rounded");
  auto& tab = panel.gameObject().AddComponent<SubContentCustomize>();
  Parts parts;
  parts.cameras = cameras;
  engine::Text& title = Widgets::Label("title", panel.transform(), {0, 380}, {560, 80}, "Kustom", 40.0f);
  title.bold = true;
  CanvasGarage::Translated(title, "garage.customize");
  parts.btnRoute = &Widgets::CaptionButton("btnRoute", panel.transform(), {0, 250}, {520, 110}, "Papan Trayek");
  CanvasGarage::Translated(*parts.btnRoute, "garage.route_sign");
  parts.btnPlate = &Widgets::CaptionButton("btnPlate", panel.transform(), {0, 110}, {520, 110}, "Plat Nomor");
  CanvasGarage::Translated(*parts.btnPlate, "garage.plate");

  const glm::vec4 editorColor{0.09f, 0.11f, 0.15f, 1.0f};
  // Both editors take this same place. It spans -420 to 40 in height, while the plate button above
  // ends at 55, so both opening buttons stay in reach and the player can change from one editor to
  // the other.
  engine::Image& route = Widgets::Box("windowRoute", panel.transform(), {0, -190}, {580, 460}, editorColor, "rounded");
  parts.windowRoute = &route.gameObject();
  CanvasGarage::Translated(Widgets::Label("labelFrom", route.transform(), {-200, 130}, {140, 60}, "Dari", 32.0f), "from");
  parts.edFrom = &Field("edFrom", route.transform(), {70, 130}, {380, 80}, 16, false);
  CanvasGarage::Translated(Widgets::Label("labelTo", route.transform(), {-200, 20}, {140, 60}, "Ke", 32.0f), "garage.to");
  parts.edTo = &Field("edTo", route.transform(), {70, 20}, {380, 80}, 16, false);
  engine::Image& sign =
      Widgets::Box("previewRoute", route.transform(), {0, -62}, {540, 64}, {0.05f, 0.05f, 0.05f, 1}, "rounded");
  parts.previewRoute = &Widgets::Label("text", sign.transform(), {0, 0}, {520, 60}, "", 32.0f);
  parts.previewRoute->color = {1.0f, 0.72f, 0.2f, 1};
  // Both editors use the names "btnBuyMoney", "btnBuyCoin" and "btnClose", so only the window
  // above them in the path tells them apart.
  parts.routeBuyMoney = &BuyButton("btnBuyMoney", route.transform(), {-137, -150}, false, parts.routePriceMoney);
  parts.routeBuyCoin = &BuyButton("btnBuyCoin", route.transform(), {137, -150}, true, parts.routePriceCoin);
  parts.btnCloseRoute = &CloseButton("btnClose", route.transform(), {240, 190});
  route.gameObject().SetActive(false);

  engine::Image& plateEditor = Widgets::Box("windowPlate", panel.transform(), {0, -190}, {580, 460}, editorColor, "rounded");
  parts.windowPlate = &plateEditor.gameObject();
  // Limits of 2, 4 and 3 characters make the longest plate 11 with its two spaces.
  parts.eda = &Field("eda", plateEditor.transform(), {-185, 60}, {120, 90}, 2, true);
  parts.edb = &Field("edb", plateEditor.transform(), {-15, 60}, {190, 90}, 4, true);
  parts.edc = &Field("edc", plateEditor.transform(), {170, 60}, {150, 90}, 3, true);
  engine::Image& plateSign =
      Widgets::Box("previewPlate", plateEditor.transform(), {0, -45}, {360, 70}, {0.05f, 0.05f, 0.05f, 1}, "rounded");
  parts.previewPlate = &Widgets::Label("text", plateSign.transform(), {0, 0}, {340, 64}, "", 38.0f);
  parts.previewPlate->bold = true;
  parts.plateBuyMoney = &BuyButton("btnBuyMoney", plateEditor.transform(), {-137, -150}, false, parts.platePriceMoney);
  parts.plateBuyCoin = &BuyButton("btnBuyCoin", plateEditor.transform(), {137, -150}, true, parts.platePriceCoin);
  parts.btnClosePlate = &CloseButton("btnClose", plateEditor.transform(), {240, 190});
  // Both editors start hidden, and the listeners that InitUI adds to the two buttons show them.
  plateEditor.gameObject().SetActive(false);

  panel.gameObject().SetActive(false);
  // The parts go over in one piece at the end, while the tab is hidden, so InitUI finds every
  // widget when the tab first opens.
  tab.Bind(std::move(parts));
  return tab;
}

}  // namespace game::lobby
