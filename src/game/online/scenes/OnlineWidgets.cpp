/*
 * Assembles the widget trees of the inbox window, the email-ID window and the account-link rows,
 * and passes their pieces to the components that run them. Small helpers build on one another:
 * Rect makes a sized object, Panel adds a background, and MakeButton and Field add a control with
 * its text. Each window builder collects its widgets in a Parts struct and moves that into the
 * component's Bind. Where a component must find its parts when it wakes, its root stays inactive
 * until they are bound.
 */
#include "game/online/scenes/OnlineWidgets.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/online/AppleConnector.h"
#include "game/online/GoogleConnector.h"
#include "game/online/OrnConnector.h"
#include "game/online/OrnId.h"
#include "game/online/inbox/CanvasInbox.h"
#include "game/online/inbox/ItemInbox.h"
#include "game/ui/VerbatimText.h"
#include "game/ui/Widgets.h"

namespace game::online {
namespace {

// BuildLoginScene writes out the same three colours by value, so a change here has to be repeated
// there to keep the screens alike.
constexpr glm::vec4 kPanel{0.12f, 0.14f, 0.18f, 0.96f};
constexpr glm::vec4 kButton{0.18f, 0.55f, 0.32f, 1.0f};
constexpr glm::vec4 kField{0.95f, 0.95f, 0.95f, 1.0f};

engine::GameObject& Rect(const std::string& name, engine::Transform* parent, glm::vec2 size, glm::vec2 position) {
  engine::GameObject& go = engine::GameObject::Create(name, parent);
  auto& rect = engine::RectTransform::Of(go);
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return go;
}

engine::GameObject& Panel(const std::string& name, engine::Transform* parent, glm::vec2 size, glm::vec2 position,
                          glm::vec4 color = kPanel) {
  engine::GameObject& go = Rect(name, parent, size, position);
  auto& image = go.AddComponent<engine::Image>();
  image.sprite = "rounded";
  image.color = color;
  return go;
}

engine::Text& Label(const std::string& name, engine::Transform* parent, const std::string& text, glm::vec2 size,
                    glm::vec2 position, float fontSize = 30.0f) {
  engine::GameObject& go = Rect(name, parent, size, position);
  auto& label = go.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  return label;
}

// Shows the translation of `key`, and the new one when the language changes.
engine::Text& Keyed(engine::Text& label, const std::string& key) { return Widgets::BindKey(label, key); }

// The caption label is as large as the button. `captionOut`, when given, receives that label so
// the caller can bind a key to it or hand it on.
engine::Button& MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           glm::vec2 size, glm::vec2 position, engine::Text** captionOut = nullptr) {
  engine::GameObject& go = Panel(name, parent, size, position, kButton);
  auto& button = go.AddComponent<engine::Button>();
  engine::Text& text = Label("Text", &go.transform(), caption, size, {0, 0});
  if (captionOut) *captionOut = &text;
  return button;
}

engine::InputField& Field(const std::string& name, engine::Transform* parent, glm::vec2 size, glm::vec2 position) {
  engine::GameObject& go = Panel(name, parent, size, position, kField);
  engine::Text& text = Label("Text", &go.transform(), "", size, {0, 0});
  text.color = {0.1f, 0.1f, 0.1f, 1.0f};
  auto& field = go.AddComponent<engine::InputField>();
  field.textComponent = &text;
  return field;
}

// Row template for the inbox list, called through CanvasInbox::Parts::itemTemplate. The text
// labels stay empty here, and ItemInbox::SetData fills them.
engine::GameObject& InboxRow(engine::Scene&, engine::Transform* parent) {
  // A height of 105 plus the list's spacing of 6 makes 111, the value of CanvasInbox::kRowHeight;
  // change the three together.
  engine::GameObject& row = Panel("ItemInbox", parent, {1000, 105}, {0, 0});
  auto& itemInbox = row.AddComponent<ItemInbox>();
  ItemInbox::Parts item;
  // The button sits on the row object itself, next to the Image that Panel added, because
  // ItemInbox looks for the background on the button's own object.
  item.btnMe = &row.AddComponent<engine::Button>();
  item.textTitle = &Label("textTitle", &row.transform(), "", {700, 40}, {-100, 20});
  item.textFrom = &Label("textFrom", &row.transform(), "", {700, 30}, {-100, -20}, 24);
  item.textDate = &Label("textDate", &row.transform(), "", {200, 30}, {380, -20}, 24);
  engine::GameObject& gift = Rect("hasItem", &row.transform(), {60, 60}, {420, 15});
  auto& giftIcon = gift.AddComponent<engine::Image>();
  giftIcon.sprite = "icon_gift";
  item.hasItem = &giftIcon;
  engine::GameObject& dot = Rect("redDot", &row.transform(), {24, 24}, {-480, 35});
  auto& dotImage = dot.AddComponent<engine::Image>();
  dotImage.sprite = "circle";
  dotImage.color = {0.9f, 0.1f, 0.1f, 1.0f};
  item.redDot = &dot;
  itemInbox.Bind(std::move(item));
  return row;
}

// Creation order is part of the contract: the parts of a reward row are identified by child index,
// icon first and amount second, so a new child belongs after these two.
engine::GameObject& RewardRow(engine::Scene&, engine::Transform* parent) {
  engine::GameObject& row = Rect("Reward", parent, {160, 160}, {0, 0});
  Rect("icon", &row.transform(), {100, 100}, {0, 20}).AddComponent<engine::Image>();
  Label("amount", &row.transform(), "", {160, 40}, {0, -55}, 26);
  return row;
}

engine::GameObject& Indicator(const std::string& name, engine::Transform* parent, glm::vec2 position) {
  engine::GameObject& go = Rect(name, parent, {60, 60}, position);
  go.AddComponent<engine::Image>().sprite = "checkmark";
  return go;
}

}  // namespace

engine::GameObject& BuildCanvas(const std::string& name, int sortOrder) {
  engine::GameObject& root = engine::GameObject::Create(name);
  root.AddComponent<engine::Canvas>().sortOrder = sortOrder;
  engine::RectTransform::Of(root);
  return root;
}

// Order matters throughout: the root is switched off before CanvasInbox is added, the parts are
// bound, and only then is the root switched on. `window` and `windowDetail` are switched off on
// their own, so waking the root does not open them.
CanvasInbox& BuildInboxWindow(engine::Transform& parent) {
  engine::GameObject& root = Rect("CanvasInbox", &parent, {1920, 1080}, {0, 0});
  // Wired before it wakes: enabling the window reads the inbox file into the rows.
  root.SetActive(false);
  auto& canvas = root.AddComponent<CanvasInbox>();
  CanvasInbox::Parts inbox;
  engine::GameObject& window = Panel("window", &root.transform(), {1200, 900}, {0, 0});
  inbox.window = &window;
  inbox.btnClose = &MakeButton("btnClose", &window.transform(), "X", {80, 80}, {560, 410});
  Keyed(Label("title", &window.transform(), "", {600, 60}, {0, 400}, 40), "lobby.inbox");
  engine::GameObject& container = Rect("itemContainer", &window.transform(), {1000, 0}, {0, 340});
  engine::RectTransform::Of(container).pivot = {0.5f, 1.0f};  // grows downwards from the title
  Rect("template", &container.transform(), {0, 0}, {0, 0}).SetActive(false);
  container.AddComponent<engine::VerticalLayoutGroup>().spacing = 6.0f;
  inbox.itemContainer = &engine::RectTransform::Of(container);
  inbox.itemTemplate = InboxRow;
  inbox.emptyText = &Keyed(Label("emptyText", &window.transform(), "", {600, 60}, {0, 0}), "inbox.empty").gameObject();

  engine::GameObject& detail = Panel("windowDetail", &window.transform(), {1100, 800}, {0, 0});
  inbox.windowDetail = &detail;
  // This close button is not in Parts: it only hides the detail view and leaves the list open, so
  // it is wired on the spot. btnClose is left to CanvasInbox.
  MakeButton("btnCloseDetail", &detail.transform(), "X", {80, 80}, {510, 360}).onClick.AddListener(
      [d = engine::Ref<engine::GameObject>(&detail)] {
        if (d) d->SetActive(false);
      });
  inbox.textMessage = &Label("textMessage", &detail.transform(), "", {1000, 300}, {0, 180});
  engine::Text* promoCaption = nullptr;
  // MakeButton sets promoCaption, so textBtnPromo can only be assigned after this call. The
  // caption stays empty here.
  inbox.btnPromo = &MakeButton("btnPromo", &detail.transform(), "", {400, 80}, {0, -330}, &promoCaption);
  inbox.textBtnPromo = promoCaption;
  engine::GameObject& box = Rect("boxItem", &detail.transform(), {1000, 300}, {0, -100});
  inbox.boxItem = &box;
  engine::GameObject& rewards = Rect("boxItemContainer", &box.transform(), {1000, 180}, {0, 40});
  Rect("template", &rewards.transform(), {0, 0}, {0, 0}).SetActive(false);
  inbox.boxItemContainer = &engine::RectTransform::Of(rewards);
  inbox.boxItemTemplate = RewardRow;
  engine::Text* claimCaption = nullptr;
  // Shares its spot with textClaimed at {0, -110}, so the two overlap if both are active.
  inbox.btnClaim = &MakeButton("btnClaim", &box.transform(), "", {300, 80}, {0, -110}, &claimCaption);
  Keyed(*claimCaption, "inbox.claim");
  inbox.textClaimed =
      &Keyed(Label("textClaimed", &box.transform(), "", {300, 60}, {0, -110}), "inbox.claimed").gameObject();
  // A child of the root and not of the window, so it can show while the window is closed.
  inbox.redDot = &Indicator("redDot", &root.transform(), {900, 500});
  detail.SetActive(false);
  window.SetActive(false);
  canvas.Bind(std::move(inbox));
  root.SetActive(true);
  return canvas;
}

// Unlike the inbox window, this root stays active while it is built; the backdrop and the three
// panels are switched off one by one instead.
OrnId& BuildOrnIdWindow(engine::Transform& parent) {
  engine::GameObject& root = Rect("OrnId", &parent, {1920, 1080}, {0, 0});
  auto& ornId = root.AddComponent<OrnId>();
  OrnId::Parts orn;
  // Behind the panels while one shows: keeps presses off whatever the window opened over.
  engine::GameObject& backdrop = engine::GameObject::Create("backdrop", &root.transform());
  engine::RectTransform::Of(backdrop).Stretch();
  backdrop.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
  backdrop.SetActive(false);
  orn.backdrop = &backdrop;
  engine::GameObject& login = Panel("windowLogin", &root.transform(), {900, 600}, {0, 0});
  orn.windowLogin = &login;
  Keyed(Label("title", &login.transform(), "", {700, 60}, {0, 220}, 40), "profile.emailid");
  Keyed(Label("hint", &login.transform(), "", {800, 50}, {0, 140}, 28), "orn.enter_email");
  orn.edEmail = &Field("edEmail", &login.transform(), {700, 80}, {0, 60});
  // One variable serves three buttons: each MakeButton call that gets it overwrites it, so a
  // button's Keyed call has to come before the next such button is made.
  engine::Text* caption = nullptr;
  orn.btnLogin = &MakeButton("btnLogin", &login.transform(), "", {300, 80}, {0, -100}, &caption);
  Keyed(*caption, "orn.send");
  orn.btnClose1 = &MakeButton("btnClose1", &login.transform(), "X", {80, 80}, {410, 260});

  engine::GameObject& confirm = Panel("windowConfirm", &root.transform(), {900, 600}, {0, 0});
  orn.windowConfirm = &confirm;
  Keyed(Label("hint", &confirm.transform(), "", {800, 44}, {0, 250}, 26), "orn.code_sent");
  orn.txtYourEmail = &Label("txtYourEmail", &confirm.transform(), "", {800, 50}, {0, 200});
  orn.txtYourEmail->gameObject().AddComponent<VerbatimText>("the address the player typed");
  // Has no size and is inactive, so the player types into the five boxes below instead.
  orn.edCode = &Field("edCode", &confirm.transform(), {0, 0}, {0, 0});
  orn.edCode->gameObject().SetActive(false);
  // Pointers to the Refs inside `orn` let the loop fill them by index. Filling must finish before
  // Bind moves `orn` away.
  engine::Ref<engine::InputField>* boxes[] = {&orn.c1, &orn.c2, &orn.c3, &orn.c4, &orn.c5};
  for (int i = 0; i < 5; ++i) {
    // Names run from c1 to c5 and x runs through -260, -130, 0, 130 and 260, which centres the
    // group and leaves 30 between boxes 100 wide.
    engine::InputField& box = Field("c" + std::to_string(i + 1), &confirm.transform(), {100, 100},
                                    {-260.0f + 130.0f * static_cast<float>(i), 80});
    box.upperCase = true;
    *boxes[i] = &box;
  }
  orn.btnConfirm = &MakeButton("btnConfirm", &confirm.transform(), "", {300, 80}, {0, -80}, &caption);
  Keyed(*caption, "orn.confirm");
  orn.btnResend = &MakeButton("btnResend", &confirm.transform(), "", {300, 70}, {0, -200}, &caption);
  Keyed(*caption, "orn.resend");
  // Lies at the same position as btnResend, so one of them has to be hidden while the other shows.
  orn.txtWait = &Label("txtWait", &confirm.transform(), "", {500, 50}, {0, -200});
  orn.btnClose2 = &MakeButton("btnClose2", &confirm.transform(), "X", {80, 80}, {410, 260});

  engine::GameObject& loading = Panel("windowLoading", &root.transform(), {500, 200}, {0, 0});
  Keyed(Label("text", &loading.transform(), "", {400, 60}, {0, 0}), "ui.loading");
  orn.windowLoading = &loading;
  ornId.Bind(std::move(orn));
  login.SetActive(false);
  confirm.SetActive(false);
  loading.SetActive(false);
  return ornId;
}

namespace {
// Shared body of the three connector builders. T needs a Bind that takes a button and an
// indicator. The row comes back inactive, and the caller has to activate it once everything else
// is bound.
template <class T>
T& ConnectorRow(engine::Transform& parent, const std::string& name, glm::vec2 position) {
  engine::GameObject& root = Rect(name, &parent, {400, 100}, position);
  engine::Button& button = MakeButton("btnConnect", &root.transform(), name, {300, 90}, {0, 0});
  engine::GameObject& indicator = Indicator("connectedIndicator", &root.transform(), {0, 0});
  // The fields are set before the component wakes, so it finds them at creation.
  root.SetActive(false);
  T& connector = root.AddComponent<T>();
  connector.Bind({&button, &indicator});
  return connector;
}
}  // namespace

// Rows are 100 high and placed at 150, 0 and -150, which leaves 50 between neighbours.
GoogleConnector& BuildGoogleConnector(engine::Transform& parent) {
  auto& c = ConnectorRow<GoogleConnector>(parent, "Google", {0, 150});
  c.gameObject().SetActive(true);
  return c;
}

AppleConnector& BuildAppleConnector(engine::Transform& parent) {
  auto& c = ConnectorRow<AppleConnector>(parent, "Apple", {0, 0});
  c.gameObject().SetActive(true);
  return c;
}

OrnConnector& BuildOrnConnector(engine::Transform& parent, OrnId& window) {
  auto& c = ConnectorRow<OrnConnector>(parent, "EmailId", {0, -150});
  // Needs to precede SetActive, so that the window is already set when the component wakes.
  c.BindWindow(window);
  c.gameObject().SetActive(true);
  return c;
}

}  // namespace game::online
