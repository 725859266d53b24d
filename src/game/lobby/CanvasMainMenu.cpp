/*
 * Builds the lobby's main menu, wires its buttons and fills its labels from the player's record.
 * Build lays out the top bar, the link row and the bottom row, collecting the widgets in one Parts
 * that Bind stores. The first enable attaches the handlers once, so Bind and BindWindows have to
 * come before it; the start action is looked up at the tap and may be set later. ApplyData writes
 * the name, balances, route, mode and vehicle, and runs again when the language changes, because
 * those texts are composed here.
 */
#include "game/lobby/CanvasMainMenu.h"

#include "engine/Context.h"
#include "engine/World.h"

#include <cmath>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/GameData.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/lobby/CanvasModeMap.h"
#include "game/lobby/LobbySession.h"
#include "game/lobby/LobbyWindows.h"
#include "game/lobby/WindowProfile.h"
#include "game/ui/AdsManager.h"
#include "game/ui/Audio2D.h"
#include "game/ui/CatalogText.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/NumberFormat.h"
#include "game/ui/VerbatimText.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

namespace {

void Click() {
  if (auto* audio = Audio2D::In(engine::World::Get().context())) audio->Play("click1");
}

// Does nothing in a scene without an adverts manager, so the handlers can call it without
// checking.
void Banner(bool shown) {
  if (!AdsManager::In(engine::World::Get().context())) return;
  if (shown) AdsManager::In(engine::World::Get().context())->ShowBanner();
  else AdsManager::In(engine::World::Get().context())->HideBanner();
}

// A button that was not bound is skipped, so a menu with only some of its parts still wires the
// rest.
void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

// A group pinned to a corner or edge of its parent: `anchor` is both the anchor and the pivot,
// so `offset` is measured from that edge inwards.
engine::GameObject& Pinned(const std::string& name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 offset,
                           glm::vec2 size) {
  auto& go = engine::GameObject::Create(name, &parent);
  auto& rt = engine::RectTransform::Of(go);
  // With both anchors on one point, sizeDelta is the actual size. For anchor {1, 0} and offset
  // {-24, 24}, the group's bottom right corner sits 24 units left of and 24 above the parent's
  // corner.
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return go;
}

// Adds a translator component on each call, so call it once per label. The label is returned so
// that the call can wrap the one that makes it.
engine::Text& Translated(engine::Text& label, const std::string& key) {
  label.gameObject().AddComponent<I18nTextTranslator>(key);
  return label;
}

// A square icon button with a small caption under the icon.
engine::Button& IconButton(const std::string& name, engine::Transform& parent, glm::vec2 position,
                           const std::string& icon, const std::string& captionKey) {
  // The icon does not take raycasts, so a press on it reaches the button behind. The caption holds
  // the bare key until its translator replaces it.
  engine::Image& back = Widgets::Box(name, parent, position, {150, 150}, Widgets::kWindow, "rounded");
  auto& button = back.gameObject().AddComponent<engine::Button>();
  Widgets::Box("icon", back.transform(), {0, 18}, {80, 80}, Widgets::kWhite, icon).raycastTarget = false;
  Translated(Widgets::Label("text", back.transform(), {0, -50}, {150, 40}, captionKey, 26.0f), captionKey);
  return button;
}

}  // namespace

CanvasMainMenu::CanvasMainMenu() = default;
CanvasMainMenu::CanvasMainMenu(Def def) : def_(std::move(def)) {}

void CanvasMainMenu::Bind(Parts parts) { parts_ = std::move(parts); }

void CanvasMainMenu::BindWindows(Windows windows) { windows_ = std::move(windows); }

void CanvasMainMenu::Initialize(std::function<void()> startAction) { startAction_ = std::move(startAction); }

// Buttons bound after the first enable get no handler, and that includes the close buttons in
// windows_. The mode map and profile windows are looked up at the tap instead.
void CanvasMainMenu::OnEnable() {
  if (wired_) return;
  wired_ = true;
  InitUI();
}

void CanvasMainMenu::InitUI() {
  OnClick(parts_.btnStart, [this] {
    if (startAction_) startAction_();
    Click();
  });
  OnClick(parts_.btnMode, [this] {
    if (windows_.modeMap) windows_.modeMap->ShowMainContainer();
    // The mode map and the garage hide the banner when they open, and their close buttons bring it
    // back below. The inbox, gift, settings and profile handlers leave it as it is.
    Banner(false);
    Click();
  });
  OnClick(parts_.btnGarage, [this] {
    LobbyWindows::In(context()).Open(LobbyWindows::kGarage);
    Banner(false);
    Click();
  });
  OnClick(parts_.btnInbox, [this] {
    LobbyWindows::In(context()).Open(LobbyWindows::kInbox);
    Click();
  });
  OnClick(parts_.btnGift, [this] {
    LobbyWindows::In(context()).Open(LobbyWindows::kGift);
    Click();
  });
  OnClick(parts_.btnSetting, [this] {
    LobbyWindows::In(context()).Open(LobbyWindows::kSettings);
    Click();
  });
  OnClick(parts_.btnProfile, [this] {
    if (windows_.profile) windows_.profile->Show();
    Click();
  });
  // These listeners are added to buttons that belong to other windows. A new window that hides the
  // banner needs such a line too, or the banner stays away after it closes.
  OnClick(windows_.closeMode, [] { Banner(true); });
  OnClick(windows_.closeGarage, [] { Banner(true); });
  if (parts_.btnSocials) {
    // Remembers the colour the toggle was built with before ToggleSocials can change it; closing
    // the row restores this value.
    if (engine::Graphic* g = parts_.btnSocials->targetGraphic()) socialsTint_ = g->color;
    parts_.btnSocials->onClick.AddListener([this] { ToggleSocials(); });
  }
  // The preference wins over the built-in link, and it is read at the tap, so a value stored while
  // the menu is open counts at once.
  OnClick(parts_.btnVideo, [this] { engine::Application::OpenURL(Prefs::GetString("App.YTL", def_.videoLink)); });
  OnClick(parts_.btnChat, [this] { engine::Application::OpenURL(def_.chatLink); });
  OnClick(parts_.btnShortVideo, [this] { engine::Application::OpenURL(def_.shortVideoLink); });
  OnClick(parts_.btnPhoto, [this] { engine::Application::OpenURL(def_.photoLink); });
}

void CanvasMainMenu::ToggleSocials() {
  if (!parts_.socialContainer) return;
  engine::Graphic* tint = parts_.btnSocials ? parts_.btnSocials->targetGraphic() : nullptr;
  // The row's own scale is the state, with no separate flag to keep in step. It is built at scale
  // zero, so the first tap opens it; a tap while it is still growing finds a scale above zero and
  // closes it again.
  if (parts_.socialContainer->transform().localScale().x <= 0.0f) {
    if (tint) tint->color = kSocialsOpenTint;
    engine::Tween::Scale(*parts_.socialContainer, 1.0f, kSocialsTweenSeconds).SetEase(engine::Ease::OutCirc);
  } else {
    if (tint) tint->color = socialsTint_;
    engine::Tween::Scale(*parts_.socialContainer, 0.0f, kSocialsTweenSeconds).SetEase(engine::Ease::OutCirc);
  }
}

// Rounds down so that the menu never shows more than the player has: 9.9 coins appear as 9, not
// 10, and a single coin gift of 1.1 adds one whole coin to the display.
std::string CanvasMainMenu::FormatAmount(float amount) {
  return NumberFormat::N0(std::floor(static_cast<double>(amount)));
}

void CanvasMainMenu::ApplyData(const GameData& gameData) {
  const UserV5& user = gameData.user;
  if (parts_.textUsername) parts_.textUsername->text = user.username;
  if (parts_.textMoney) parts_.textMoney->text = FormatAmount(user.money);
  if (parts_.textCoin) parts_.textCoin->text = FormatAmount(user.coin);
  // Without a chosen route the line is empty; with route 5 it is the translated word followed by "
  // 5".
  std::string route = LobbySession::In(context()).route()
                          ? I18n::Fields["route"] + " " + std::to_string(LobbySession::In(context()).route()->id)
                          : "";
  std::string mode;
  switch (LobbySession::In(context()).playMode()) {
    case 2:
      mode = I18n::Fields["mode.free"];
      break;
    case 3:
      mode = I18n::Fields["mode.roam"];
      // This mode shows no route, so the text made above is dropped even when the session still
      // holds one.
      route.clear();
      break;
    default:
      mode = I18n::Fields["mode.career"];
      break;
  }
  if (parts_.textRoute) parts_.textRoute->text = route;
  if (parts_.textMode) parts_.textMode->text = mode;
  if (Database::In(context())) {
    const Car* car = Database::In(context())->carById.Find(Prefs::CurrentCarID());
    // The label changes only for a vehicle that the catalog knows and the player owns. Otherwise
    // it keeps the name it already shows.
    if (car && user.Owns(car->inventoryId) && parts_.textCarname) parts_.textCarname->text = CatalogText::CarName(*car);
  }
  if (windows_.profile) windows_.profile->ApplyData(gameData);
}

void CanvasMainMenu::OnLanguageChanged() {
  // The route, mode and vehicle texts are written as finished strings, so they have to be composed
  // again in the new language. Without a loaded record there is nothing to write.
  if (const GameData* data = context().Get<PlayerSave>().data()) ApplyData(*data);
}

namespace {

// Top bar: the profile at the left, the wallet in the middle, the window buttons at the right.
// It spans the screen's width inside the margins: the profile keeps to the left edge and the
// window buttons to the right one, so a 4:3 screen loses neither.
void BuildTopBar(engine::Transform& root, CanvasMainMenu::Parts& parts) {
  // Pinned sets one anchor point, and the next lines stretch it across the parent's width. The -48
  // then means 48 less than the parent: 1872 units on a parent 1920 wide, with 24 free at each
  // side.
  engine::GameObject& top = Pinned("top", root, {0.5f, 1.0f}, {0, -24}, {-48, 150});
  engine::RectTransform::Of(top).anchorMin = {0.0f, 1.0f};
  engine::RectTransform::Of(top).anchorMax = {1.0f, 1.0f};
  engine::Image& profile =
      Widgets::Box("btnProfile", top.transform(), {240, 0}, {480, 150}, Widgets::kWindow, "rounded");
  auto& profileRect = engine::RectTransform::Of(profile.gameObject());
  // Measured from the bar's left edge, the centre at 240 is half of the 480 width, so the box
  // starts right at the edge.
  profileRect.anchorMin = profileRect.anchorMax = {0.0f, 0.5f};
  parts.btnProfile = &profile.gameObject().AddComponent<engine::Button>();
  Widgets::Box("avatar", profile.transform(), {-170, 0}, {110, 110}, Widgets::kAccent, "icon_avatar").raycastTarget = false;
  engine::Text& name = Widgets::Label("textUsername", profile.transform(), {60, 0}, {320, 120}, "", 38.0f);
  name.gameObject().AddComponent<VerbatimText>("the player's name");
  name.alignment = engine::TextAnchor::MiddleLeft;
  parts.textUsername = &name;

  // The wallet fits between them on a 4:3 screen too.
  engine::Image& money = Widgets::Box("money", top.transform(), {-145, 0}, {350, 100}, Widgets::kDim, "rounded");
  Widgets::Box("icon", money.transform(), {-130, 0}, {70, 70}, Widgets::kWhite, "icon_money").raycastTarget = false;
  engine::Text& moneyText = Widgets::Label("textMoney", money.transform(), {35, 0}, {250, 90}, "0", 40.0f);
  moneyText.alignment = engine::TextAnchor::MiddleRight;
  parts.textMoney = &moneyText;
  // Around the bar's centre, money covers -320 to 30 and coin 45 to 295. The profile takes 480
  // units at the left and the buttons 481 at the right, so nothing overlaps while the bar is at
  // least 1600 wide. Check these sums before widening anything here.
  engine::Image& coin = Widgets::Box("coin", top.transform(), {170, 0}, {250, 100}, Widgets::kDim, "rounded");
  Widgets::Box("icon", coin.transform(), {-80, 0}, {70, 70}, Widgets::kWhite, "icon_coin").raycastTarget = false;
  engine::Text& coinText = Widgets::Label("textCoin", coin.transform(), {30, 0}, {160, 90}, "0", 40.0f);
  coinText.alignment = engine::TextAnchor::MiddleRight;
  parts.textCoin = &coinText;

  parts.btnInbox = &IconButton("btnInbox", top.transform(), {-406, 0}, "icon_inbox", "lobby.inbox");
  parts.btnGift = &IconButton("btnGift", top.transform(), {-236, 0}, "icon_gift", "lobby.gift");
  parts.btnSetting = &IconButton("btnSetting", top.transform(), {-76, 0}, "icon_settings", "lobby.settings");
  for (engine::Button* button : {parts.btnInbox.get(), parts.btnGift.get(), parts.btnSetting.get()}) {
    auto& rt = engine::RectTransform::Of(button->gameObject());
    // Changes what the positions given above are measured from: the right edge, not the centre.
    // The settings button at -76, 150 wide, then ends one unit inside that edge.
    rt.anchorMin = rt.anchorMax = {1.0f, 0.5f};
  }
}

// The link row under the profile: a toggle and four links, hidden at scale zero.
void BuildLinkRow(engine::Transform& root, CanvasMainMenu::Parts& parts) {
  engine::GameObject& side = Pinned("side", root, {0.0f, 1.0f}, {24, -200}, {900, 120});
  engine::Text* socialsCaption = nullptr;
  engine::Button& socials = Widgets::CaptionButton("btnSocials", side.transform(), {-370, 0}, {160, 120},
                                                   "lobby.socials", &socialsCaption);
  // InitUI later reads this colour as the tint of the closed state, so it has to be set before the
  // menu is first enabled.
  socials.targetGraphic()->color = Widgets::kWindow;
  socialsCaption->color = Widgets::kWhite;
  socialsCaption->fontSize = 30.0f;
  Translated(*socialsCaption, "lobby.socials");
  parts.btnSocials = &socials;
  engine::GameObject& row = engine::GameObject::Create("socialContainer", &side.transform());
  engine::RectTransform::Of(row).anchoredPosition = {80, 0};
  engine::RectTransform::Of(row).sizeDelta = {720, 120};
  // Scale zero hides the row and its links while the objects stay active, and it is also what
  // ToggleSocials reads as closed.
  row.transform().SetLocalScale(glm::vec3(0.0f));
  parts.socialContainer = &row;
  struct Link {
    const char* name;
    const char* key;
    engine::Ref<engine::Button>* field;
  };
  // Each entry names the Parts field that receives its button, so a new link needs a field in
  // Parts, a handler in InitUI and a higher loop bound below.
  const Link links[] = {{"btnVideo", "lobby.link_video", &parts.btnVideo},
                        {"btnPhoto", "lobby.link_photo", &parts.btnPhoto},
                        {"btnChat", "lobby.link_chat", &parts.btnChat},
                        {"btnShortVideo", "lobby.link_short", &parts.btnShortVideo}};
  // The centres fall at -270, -90, 90 and 270. With 170-wide buttons that leaves gaps of 10, and
  // the row spans -355 to 355 inside its 720 units.
  for (int i = 0; i < 4; ++i) {
    engine::Text* caption = nullptr;
    engine::Button& b = Widgets::CaptionButton(links[i].name, row.transform(), {-270.0f + 180.0f * i, 0}, {170, 100},
                                               links[i].key, &caption);
    caption->fontSize = 28.0f;
    Translated(*caption, links[i].key);
    *links[i].field = &b;
  }
}

// The vehicle's name under the showroom vehicle, and the bottom row at the right: mode, garage,
// start. Where banners show, both stand above the banner's strip (the banner takes the
// bottom-left corner), so no button is under it from 4:3 to 21:9.
void BuildBottomRow(engine::Transform& root, CanvasMainMenu::Parts& parts) {
  float lift = 0.0f;
  // A banner 100 units high gives a lift of 116, which includes a gap of 16; with no manager or no
  // reserve it stays 0. The value is read once during the build, so a reserve that changes later
  // does not move the row.
  if (AdsManager* ads = AdsManager::In(engine::World::Get().context()); ads && ads->bannerReserve().y > 0.0f)
    lift = ads->bannerReserve().y + 16.0f;
  // The bottom row ends at 24 + 150 = 174 above the lift, so the name at 200 clears it by 26. Both
  // use the same lift and keep that distance with a banner.
  engine::GameObject& carname = Pinned("carname", root, {0.5f, 0.0f}, {0, 200 + lift}, {800, 70});
  engine::Text& carText = Widgets::Label("textCarname", carname.transform(), {0, 0}, {800, 70}, "", 44.0f);
  carText.bold = true;
  parts.textCarname = &carText;

  // Pinned by its bottom right corner, the group grows to the left. Its buttons are placed from
  // the group's centre, so changing the width of 1120 shifts them against the screen edge.
  engine::GameObject& bottom = Pinned("bottom", root, {1.0f, 0.0f}, {-24, 24 + lift}, {1120, 150});
  engine::Image& mode = Widgets::Box("btnMode", bottom.transform(), {-370, 0}, {380, 150}, Widgets::kWindow, "rounded");
  parts.btnMode = &mode.gameObject().AddComponent<engine::Button>();
  parts.textMode = &Widgets::Label("textMode", mode.transform(), {0, 30}, {360, 60}, "", 40.0f);
  parts.textMode->bold = true;
  parts.textRoute = &Widgets::Label("textRoute", mode.transform(), {0, -35}, {360, 56}, "", 34.0f);
  engine::Text* garageCaption = nullptr;
  parts.btnGarage =
      &Widgets::CaptionButton("btnGarage", bottom.transform(), {30, 0}, {380, 150}, "lobby.garage", &garageCaption);
  Translated(*garageCaption, "lobby.garage");
  engine::Text* startCaption = nullptr;
  engine::Button& start =
      Widgets::CaptionButton("btnStart", bottom.transform(), {380, 0}, {300, 150}, "lobby.start", &startCaption);
  start.targetGraphic()->color = {0.20f, 0.70f, 0.36f, 1.0f};
  startCaption->fontSize = 52.0f;
  Translated(*startCaption, "lobby.start");
  parts.btnStart = &start;
}

}  // namespace

// The helpers fill one Parts between them, and Bind moves it into the menu at the end. The windows
// and the start action are not set here; the caller adds them through BindWindows and Initialize.
CanvasMainMenu& CanvasMainMenu::Build(engine::Transform& parent) {
  engine::GameObject& root = Widgets::Full("Menu", parent);
  auto& menu = root.AddComponent<CanvasMainMenu>();
  Parts parts;
  BuildTopBar(root.transform(), parts);
  BuildLinkRow(root.transform(), parts);
  BuildBottomRow(root.transform(), parts);
  menu.Bind(std::move(parts));
  return menu;
}

}  // namespace game::lobby
