/*
 * Builds the window layer in code: each builder creates its widgets under the root and stores
 * pointers to the ones needed later in a shared GlobalUI::Parts. Build runs the builders from the
 * lowest window to the topmost, hides the windows, then moves the filled Parts into GlobalUI
 * through Bind. Fixed words mostly come from translation keys, while labels whose text varies
 * start empty and are mostly reached through Parts.
 */
#include "game/ui/GlobalUILayout.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/NetworkLoadingIcon.h"
#include "game/ui/Widgets.h"

namespace game {
namespace {
using engine::GameObject;
using engine::Transform;

// Only attaches the key; the words appear when the translator starts, so callers create the label
// with empty text.
void Translate(engine::Text& label, const char* key) { label.gameObject().AddComponent<I18nTextTranslator>(key); }

void BuildLoading(GlobalUI::Parts& ui, Transform& root) {
  engine::Image& window = Widgets::Cover("windowLoading", root, {0.09f, 0.11f, 0.16f, 1.0f});
  Transform& w = window.transform();
  Widgets::KeyLabel("textTitle", w, {0, 180}, {1400, 140}, "ui.game_title", 120).bold = true;
  Widgets::Box("icon", w, {0, -10}, {120, 120}, Widgets::kAccent, "icon_network")
      .gameObject()
      .AddComponent<NetworkLoadingIcon>();
  Translate(Widgets::Label("textLoading", w, {0, -110}, {800, 60}, "", 40), "ui.loading");
  ui.textTips = &Widgets::Label("textTips", w, {0, -330}, {1500, 160}, "", 38);
  ui.windowLoading = &window.gameObject();
}

void BuildNetLoad(GlobalUI::Parts& ui, Transform& root) {
  // The dim cover and the window are siblings, not parent and child, so hiding one leaves the
  // other showing; both are stored and must be switched together. The cover is made first to lie
  // under the window.
  ui.netLoadBackground = &Widgets::Cover("netLoadBackground", root, Widgets::kDim).gameObject();
  engine::Image& window = Widgets::Box("windowNetLoading", root, {0, 0}, {560, 260}, Widgets::kWindow, "rounded");
  Widgets::Box("icon", window.transform(), {0, 40}, {100, 100}, Widgets::kAccent, "icon_network")
      .gameObject()
      .AddComponent<NetworkLoadingIcon>();
  ui.textNetLoading = &Widgets::Label("textNetLoading", window.transform(), {0, -70}, {520, 60}, "", 36);
  ui.windowNetLoading = &window.gameObject();

  engine::Image& small = Widgets::Box("smallNetLoad", root, {0, 0}, {70, 70}, Widgets::kAccent, "icon_network");
  auto& rt = *small.GetComponent<engine::RectTransform>();
  // Anchors and pivot all at (1, 1) tie the icon's top right corner to the root's, so the offset
  // of -30, -30 leaves a 30-unit gap at both edges whatever the canvas size.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
  rt.anchoredPosition = {-30, -30};
  small.raycastTarget = false;  // a hint only: play goes on under it
  small.gameObject().AddComponent<NetworkLoadingIcon>();
  ui.smallNetLoad = &small.gameObject();
}

// Makes one reward row. The hidden template and the prefab function both come through here, so
// their rows cannot differ in shape.
GameObject& BuildRow(Transform* parent) {
  GameObject& row = GameObject::Create("boxItem", parent);
  auto& rt = engine::RectTransform::Of(row);
  rt.sizeDelta = {700, 110};
  // Taking positions as centres, the icon spans -310 to -130 and the amount -110 to 330: a 20-unit
  // gap, all within the row's -350 to 350.
  Widgets::Box("icon", row.transform(), {-220, 0}, {180, 96}, Widgets::kWhite, "icon_gift").raycastTarget = false;
  engine::Text& amount = Widgets::Label("textAmount", row.transform(), {110, 0}, {440, 90}, "", 48);
  amount.alignment = engine::TextAnchor::MiddleLeft;
  amount.bold = true;
  return row;
}

void BuildGift(GlobalUI::Parts& ui, Transform& root) {
  GameObject& window = Widgets::Full("windowPopupGift", root);
  window.AddComponent<engine::Image>().color = Widgets::kDim;
  Widgets::Box("panel", window.transform(), {0, 0}, {900, 760}, Widgets::kWindow, "rounded");
  Translate(Widgets::Label("textTitle", window.transform(), {0, 310}, {800, 80}, "", 52), "ui.reward_title");

  // The container is fully transparent and takes no presses; it exists only to hold and arrange
  // the rows.
  engine::Image& container = Widgets::Box("boxItemContainer", window.transform(), {0, 30}, {760, 440}, {0, 0, 0, 0});
  container.raycastTarget = false;
  auto& layout = container.gameObject().AddComponent<engine::VerticalLayoutGroup>();
  // At full height three rows fit the 440 units: 3 x 110 + 2 x 10 = 350. A fourth would need 470.
  layout.spacing = 10;
  layout.childAlignment = engine::VerticalLayoutGroup::Alignment::Center;
  ui.boxItemContainer = &container.transform();
  // Captures nothing, so it stays valid after Build returns. Each call makes a new, active row
  // under the parent it is given.
  ui.boxItemPrefab = [](engine::Scene&, Transform* parent) -> GameObject& { return BuildRow(parent); };
  // The template is itself a child of the container, kept inactive so that it does not show as a
  // reward. Code that walks or clears the container's children meets it too.
  ui.boxItemTemplate = &BuildRow(ui.boxItemContainer);
  ui.boxItemTemplate->SetActive(false);

  // CaptionButton hands back the label through this pointer, so it can be dereferenced only after
  // that call.
  engine::Text* caption = nullptr;
  ui.btnPopupGift = &Widgets::CaptionButton("btnPopupGift", window.transform(), {0, -290}, {360, 110}, "", &caption);
  Translate(*caption, "ui.close");
  ui.windowPopupGift = &window;
}

void BuildConnect(GlobalUI::Parts& ui, Transform& root) {
  GameObject& window = Widgets::Full("windowConnect", root);
  window.AddComponent<engine::Image>().color = Widgets::kDim;
  Transform& w = window.transform();
  Widgets::Box("panel", w, {0, 0}, {1100, 760}, Widgets::kWindow, "rounded");
  Translate(Widgets::Label("textTitle", w, {0, 310}, {1000, 80}, "", 52), "ui.connect_title");
  ui.textConnect = &Widgets::Label("textConnect", w, {0, 160}, {1000, 200}, "", 36);
  ui.textConnectUsername = &Widgets::Label("textConnectUsername", w, {0, 10}, {1000, 70}, "", 40);
  Widgets::Box("icCoin", w, {-330, -80}, {70, 70}, Widgets::kWhite, "icon_coin").raycastTarget = false;
  ui.textConnectCoin = &Widgets::Label("textConnectCoin", w, {-160, -80}, {260, 70}, "", 40);
  // Left alignment keeps the amount beside its icon however many digits it has: the icon ends at
  // -295 and the label begins at -290.
  ui.textConnectCoin->alignment = engine::TextAnchor::MiddleLeft;
  Widgets::Box("icMoney", w, {90, -80}, {70, 70}, Widgets::kWhite, "icon_money").raycastTarget = false;
  ui.textConnectMoney = &Widgets::Label("textConnectMoney", w, {280, -80}, {320, 70}, "", 40);
  ui.textConnectMoney->alignment = engine::TextAnchor::MiddleLeft;
  ui.btnYesConnect = &Widgets::KeyButton("btnYesConnect", w, {-220, -280}, {340, 110}, "ui.yes");
  ui.btnNoConnect = &Widgets::KeyButton("btnNoConnect", w, {220, -280}, {340, 110}, "ui.no");
  ui.windowConnect = &window;
}

void BuildPopup(GlobalUI::Parts& ui, Transform& root) {
  GameObject& window = Widgets::Full("windowPopup", root);
  window.AddComponent<engine::Image>().color = Widgets::kDim;  // nothing under an open popup is pressed
  Transform& w = window.transform();
  Widgets::Box("panel", w, {0, 0}, {1100, 620}, Widgets::kWindow, "rounded");
  ui.textPopup = &Widgets::Label("textPopup", w, {0, 90}, {1000, 340}, "", 42);
  // The OK button spans -180 to 180, the other two -390 to -50 and 50 to 390, all on one row. They
  // overlap, so a popup shows either OK alone or the pair. The captions go into Parts because
  // their words are not fixed here.
  ui.btnOkPopup = &Widgets::CaptionButton("btnOkPopup", w, {0, -200}, {360, 110}, "", &ui.textOk);
  ui.btnPositivePopup = &Widgets::CaptionButton("btnPositivePopup", w, {-220, -200}, {340, 110}, "", &ui.textPositive);
  ui.btnNegativePopup = &Widgets::CaptionButton("btnNegativePopup", w, {220, -200}, {340, 110}, "", &ui.textNegative);
  ui.windowPopup = &window;
}

void BuildToast(GlobalUI::Parts& ui, Transform& root) {
  engine::Image& window = Widgets::Box("windowToast", root, {0, 140}, {1200, 110}, {0.05f, 0.05f, 0.05f, 0.85f}, "rounded");
  auto& rt = *window.GetComponent<engine::RectTransform>();
  // Anchored to the middle of the root's bottom edge, so the 140 given above is a height over that
  // edge rather than an offset from the centre.
  rt.anchorMin = rt.anchorMax = {0.5f, 0.0f};
  window.raycastTarget = false;  // a toast never blocks a press
  ui.textToast = &Widgets::Label("textToast", window.transform(), {0, 0}, {1160, 100}, "", 38);
  ui.windowToast = &window.gameObject();
}
}  // namespace

void GlobalUILayout::Build(GameObject& root) {
  // Declared first and so destroyed last, after Bind has run; the component must not wake with its
  // Parts unset.
  engine::BuildScope scope;  // GlobalUI wakes once its widgets exist
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = GlobalUI::kSortOrder;
  GlobalUI& global = root.AddComponent<GlobalUI>();
  GlobalUI::Parts ui;
  Transform& t = root.transform();
  // Call order is stacking order: a later sibling is drawn over an earlier one, so moving a call
  // changes which window covers which.
  BuildLoading(ui, t);
  BuildNetLoad(ui, t);
  BuildGift(ui, t);
  BuildConnect(ui, t);
  BuildPopup(ui, t);
  BuildToast(ui, t);
  // Every pointer here is dereferenced unchecked, so each builder must have set its own. A new
  // window has to join this list to start hidden.
  for (GameObject* window : {ui.windowLoading, ui.netLoadBackground, ui.windowNetLoading, ui.smallNetLoad,
                             ui.windowPopupGift, ui.windowConnect, ui.windowPopup, ui.windowToast})
    window->SetActive(false);
  // Comes last because the move empties ui; nothing may read it afterwards.
  global.Bind(std::move(ui));
}

}  // namespace game
