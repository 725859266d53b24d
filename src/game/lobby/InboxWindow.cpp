/*
 * Builds the inbox's widget tree in code and hands it to CanvasInbox, which owns the behaviour
 * from then on. Build collects references to the widgets in a Parts record, adds the two row
 * functions as templates for messages and rewards, and binds the record while the root is still
 * inactive. The only behaviour wired here is the detail view's close button. Widgets that overlap
 * rely on creation order, since later siblings are drawn over earlier ones.
 */
#include "game/lobby/InboxWindow.h"

#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/online/inbox/CanvasInbox.h"
#include "game/online/inbox/ItemInbox.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/Widgets.h"

namespace game::lobby {

namespace {

constexpr glm::vec4 kRow{0.20f, 0.24f, 0.32f, 1.0f};

// The caption stays empty because the icon child is the button's face. The icon takes no raycasts,
// so a press on it reaches the button beneath.
engine::Button& CloseButton(engine::Transform& parent, glm::vec2 position) {
  engine::Button& close = Widgets::CaptionButton("btnClose", parent, position, {100, 100}, "");
  Widgets::Box("icon", close.transform(), {0, 0}, {56, 56}, Widgets::kWhite, "icon_close").raycastTarget = false;
  return close;
}

// Makes one message row with blank texts and binds them to the row's ItemInbox, which is where the
// content comes in later. The signature is the one itemTemplate expects, so the scene argument
// goes unused.
engine::GameObject& InboxRow(engine::Scene&, engine::Transform* parent) {
  engine::Image& back = Widgets::Box("ItemInbox", *parent, {0, 0}, {1000, 105}, kRow, "rounded");
  engine::GameObject& row = back.gameObject();
  auto& itemInbox = row.AddComponent<online::ItemInbox>();
  online::ItemInbox::Parts item;
  item.btnMe = &row.AddComponent<engine::Button>();
  engine::Text& title = Widgets::Label("textTitle", row.transform(), {-90, 20}, {720, 44}, "", 34.0f);
  title.alignment = engine::TextAnchor::MiddleLeft;
  item.textTitle = &title;
  engine::Text& from = Widgets::Label("textFrom", row.transform(), {-90, -24}, {720, 36}, "", 26.0f);
  from.alignment = engine::TextAnchor::MiddleLeft;
  item.textFrom = &from;
  item.textDate = &Widgets::Label("textDate", row.transform(), {330, -24}, {220, 36}, "", 24.0f);
  engine::Image& gift = Widgets::Box("hasItem", row.transform(), {430, 18}, {60, 60}, Widgets::kWhite, "icon_gift");
  gift.raycastTarget = false;
  item.hasItem = &gift;
  // The dot stays inside the 1000 by 105 row: its left edge is at -478 - 12 = -490 against -500,
  // its top at 32 + 12 = 44 against 52.5.
  engine::Image& dot = Widgets::Box("redDot", row.transform(), {-478, 32}, {24, 24}, {0.90f, 0.16f, 0.16f, 1.0f}, "circle");
  dot.raycastTarget = false;
  item.redDot = &dot.gameObject();
  itemInbox.Bind(std::move(item));
  return row;
}

// A reward cell has no component of its own, just an "icon" without a sprite and an "amount"
// without text. The icon spans -30 to 70 and the amount -75 to -35, so they don't touch within the
// 160 high cell.
engine::GameObject& RewardRow(engine::Scene&, engine::Transform* parent) {
  engine::GameObject& row = engine::GameObject::Create("Reward", parent);
  engine::RectTransform::Of(row).sizeDelta = {160, 160};
  Widgets::Box("icon", row.transform(), {0, 20}, {100, 100}, Widgets::kWhite, "").raycastTarget = false;
  Widgets::Label("amount", row.transform(), {0, -55}, {160, 40}, "", 28.0f);
  return row;
}

}  // namespace

online::CanvasInbox& InboxWindow::Build(engine::Transform& parent, engine::Button* menuButton) {
  engine::GameObject& root = Widgets::Full("CanvasInbox", parent);
  // Wired before it wakes: enabling the window reads the inbox file into the rows.
  root.SetActive(false);
  auto& canvas = root.AddComponent<online::CanvasInbox>();
  online::CanvasInbox::Parts inbox;
  engine::GameObject& window = Widgets::Full("window", root.transform());
  inbox.window = &window;
  // Created before the panel so that it lies behind it while covering everything outside.
  Widgets::Cover("dim", window.transform(), Widgets::kDim);
  // Opaque: the showroom must not show through the messages.
  const glm::vec4 opaque{Widgets::kWindow.r, Widgets::kWindow.g, Widgets::kWindow.b, 1.0f};
  engine::Image& panel = Widgets::Box("panel", window.transform(), {0, 0}, {1200, 880}, opaque, "rounded");
  Widgets::KeyLabel("title", panel.transform(), {0, 370}, {700, 70}, "lobby.inbox", 48.0f);
  inbox.btnClose = &CloseButton(panel.transform(), {550, 390});

  engine::GameObject& container = engine::GameObject::Create("itemContainer", &panel.transform());
  auto& containerRect = engine::RectTransform::Of(container);
  containerRect.sizeDelta = {1000, 0};
  containerRect.anchoredPosition = {0, 300};
  containerRect.pivot = {0.5f, 1.0f};  // grows downwards from the title
  // Rows are made by the InboxRow function set as itemTemplate below, not copied from this
  // inactive object.
  engine::GameObject& rowStandIn = engine::GameObject::Create("template", &container.transform());
  rowStandIn.SetActive(false);
  // A row of 105 and this gap make a step of 111. From the container's top at 300 down to the
  // panel's edge at -440 there are 740 units: six rows take 660, a seventh would need 771.
  container.AddComponent<engine::VerticalLayoutGroup>().spacing = 6.0f;
  inbox.itemContainer = &containerRect;
  inbox.itemTemplate = InboxRow;
  inbox.emptyText =
      &Widgets::KeyLabel("emptyText", panel.transform(), {0, 0}, {700, 60}, "inbox.empty", 36.0f).gameObject();

  // The detail view covers the list inside the panel; its own close goes back to the list.
  engine::Image& detail = Widgets::Box("windowDetail", panel.transform(), {0, 0}, {1200, 880}, {0.15f, 0.18f, 0.25f, 1.0f},
                                       "rounded");
  inbox.windowDetail = &detail.gameObject();
  engine::Button& back = CloseButton(detail.transform(), {550, 390});
  // CloseButton names its button "btnClose" each time; the new name tells this one from the button
  // that closes the whole window.
  back.gameObject().SetName("btnCloseDetail");
  // The listener holds a Ref and tests it, so a press does nothing once the detail view is gone.
  // Only the detail is hidden; the list under it was never switched off.
  back.onClick.AddListener([d = engine::Ref<engine::GameObject>(&detail.gameObject())] {
    if (d) d->SetActive(false);
  });
  engine::Text& message = Widgets::Label("textMessage", detail.transform(), {0, 180}, {1040, 320}, "", 34.0f);
  inbox.textMessage = &message;
  // CaptionButton fills this pointer with the button's label, so it can be stored in the parts
  // only after that call.
  engine::Text* promoCaption = nullptr;
  inbox.btnPromo = &Widgets::CaptionButton("btnPromo", detail.transform(), {0, -350}, {460, 90}, "", &promoCaption);
  inbox.textBtnPromo = promoCaption;
  engine::GameObject& box = engine::GameObject::Create("boxItem", &detail.transform());
  engine::RectTransform::Of(box).sizeDelta = {1000, 300};
  // The box spans -250 to 50 here, which leaves the promo button, whose top is at -305, clear
  // below it.
  engine::RectTransform::Of(box).anchoredPosition = {0, -100};
  inbox.boxItem = &box;
  engine::GameObject& rewards = engine::GameObject::Create("boxItemContainer", &box.transform());
  engine::RectTransform::Of(rewards).sizeDelta = {1000, 180};
  engine::RectTransform::Of(rewards).anchoredPosition = {0, 40};
  engine::GameObject& rewardStandIn = engine::GameObject::Create("template", &rewards.transform());
  rewardStandIn.SetActive(false);
  inbox.boxItemContainer = &engine::RectTransform::Of(rewards);
  inbox.boxItemTemplate = RewardRow;
  // The claim button and the claimed text share one position, so they are alternatives: shown
  // together they would overlap.
  inbox.btnClaim = &Widgets::KeyButton("btnClaim", box.transform(), {0, -110}, {300, 90}, "inbox.claim");
  inbox.textClaimed =
      &Widgets::KeyLabel("textClaimed", box.transform(), {0, -110}, {400, 60}, "inbox.claimed", 34.0f).gameObject();

  // The unread dot sits on the menu's inbox button rather than in a corner of the screen.
  engine::Transform& dotParent = menuButton ? menuButton->transform() : root.transform();
  // With a menu button the dot lives outside this window's tree, so hiding the window doesn't hide
  // it; it has to be switched through inbox.redDot.
  engine::Image& dot = Widgets::Box("redDot", dotParent, {58, 58}, {40, 40}, {0.90f, 0.16f, 0.16f, 1.0f}, "circle");
  dot.raycastTarget = false;
  inbox.redDot = &dot.gameObject();
  // Hidden until the inbox file says a message is unread (without a file the inbox never looks).
  dot.gameObject().SetActive(false);
  detail.gameObject().SetActive(false);
  // Only this child is hidden. The root is switched on below, so CanvasInbox is active while its
  // window is closed.
  window.SetActive(false);
  canvas.Bind(std::move(inbox));
  root.SetActive(true);
  return canvas;
}

}  // namespace game::lobby
