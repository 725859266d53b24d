/*
 * Drives the shared windows by filling in their widgets and switching their objects on and off.
 * The layout must hand over the widgets through Bind before the show methods run, since most of
 * them use parts_ unchecked. Start loads the tips and opens the loading screen. Delayed hides are
 * queued in delayed_ and run from Update, while popup answers travel through button listeners
 * replaced on each showing.
 */
#include "game/ui/GlobalUI.h"

#include <utility>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/GameData.h"
#include "game/data/save/InboxItemItem.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUILayout.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nKeys.h"
#include "game/ui/NumberFormat.h"

namespace game {
namespace {
// Hides by scale and leaves the object active; AnswerEscape later reads the scale to tell which
// button is in use.
void Shrink(engine::Component& c, bool hidden) { c.transform().SetLocalScale(glm::vec3(hidden ? 0.0f : 1.0f)); }
}  // namespace

GlobalUI& GlobalUI::Create() {
  engine::GameObject& root = engine::GameObject::Create("GlobalUI");
  GlobalUILayout::Build(root);
  return *root.GetComponent<GlobalUI>();
}

void GlobalUI::Bind(Parts parts) { parts_ = std::move(parts); }

void GlobalUI::Awake() { context().Get<engine::Ref<GlobalUI>>() = this; }

void GlobalUI::Start() {
  engine::DontDestroyOnLoad(gameObject());
  // Tips come first, because ShowLoading picks one of them and logs an error when they are not
  // loaded.
  LoadTips();
  ShowLoading();
}

void GlobalUI::LoadTips() {
  // Keys count from 1 and the array from 0, so tips_[0] holds Tip(1). kTipCount must not exceed
  // the ten slots of tips_.
  for (int i = 0; i < I18nKeys::kTipCount; ++i) tips_[i] = I18n::Fields[I18nKeys::Tip(i + 1)];
  tipsLoaded_ = true;
}

void GlobalUI::OnLanguageChanged() {
  // Before Start the tips are not loaded yet, and Start loads them in the new language.
  if (!tipsLoaded_) return;
  LoadTips();
  // The tip on show now reads in the new language too.
  if (tipShown_ >= 0 && parts_.textTips) parts_.textTips->text = tips_[tipShown_];
}

std::string GlobalUI::Caption(const std::string& text) {
  // The popup's own default words are shown in the player's language; a caller's caption is
  // already translated.
  if (text == kOk) return I18n::Fields["ui.ok"];
  if (text == kYes) return I18n::Fields["ui.yes"];
  if (text == kNo) return I18n::Fields["ui.no"];
  return text;
}

// The delayed hides run only from this tick.
void GlobalUI::Update() { delayed_.Tick(); }

void GlobalUI::OnDestroy() {
  auto& live = context().Get<engine::Ref<GlobalUI>>();
  if (live.get() == this) live.reset();
}

void GlobalUI::ShowLoading() {
  if (tipsLoaded_) {
    // Both bounds are inclusive: 0 to 9 covers the ten tips. The index is kept so that a language
    // change can rewrite the same tip.
    tipShown_ = std::uniform_int_distribution<int>(0, 9)(random_);
    parts_.textTips->text = tips_[tipShown_];
  } else engine::Log::Error("GlobalUI: ShowLoading before the tips are loaded; showing no tip");
  parts_.windowLoading->SetActive(true);
}

void GlobalUI::HideLoading() {
  delayed_.Invoke("RealHideLoading", kLoadingHideDelay, [this] { RealHideLoading(); });
}

void GlobalUI::RealHideLoading() { parts_.windowLoading->SetActive(false); }

void GlobalUI::ShowNetLoad(const std::string& text, bool background) {
  // Without this, a hide queued by an earlier wait would close the new one: hide at 0 s, show at
  // 0.5 s, gone at 1 s.
  delayed_.Cancel("RealHideNetLoad");
  parts_.textNetLoading->text = text;
  Shrink(*parts_.textNetLoading, text.empty());
  parts_.netLoadBackground->SetActive(background);
  parts_.windowNetLoading->SetActive(true);
}

void GlobalUI::HideNetLoad() {
  delayed_.Invoke("RealHideNetLoad", kNetLoadHideDelay, [this] { RealHideNetLoad(); });
}

void GlobalUI::RealHideNetLoad() {
  parts_.windowNetLoading->SetActive(false);
  parts_.netLoadBackground->SetActive(false);
}

void GlobalUI::ShowSmallNetLoad() { parts_.smallNetLoad->SetActive(true); }
void GlobalUI::HideSmallNetLoad() { parts_.smallNetLoad->SetActive(false); }

void GlobalUI::ShowPopup(const std::string& msg, Action netralAction, const std::string& netralBtnText, bool prompt,
                         Action positiveAction, const std::string& positiveBtnText, Action negativeAction,
                         const std::string& negativeBtnText) {
  // Cleared for each popup, so a default set by an earlier ShowConfirm does not carry over.
  keyboardDefault_.reset();
  netralAction_ = std::move(netralAction);
  positiveAction_ = std::move(positiveAction);
  negativeAction_ = std::move(negativeAction);

  // All three buttons are emptied and hidden first, then only those of this kind are wired, so
  // switching between a message and a question leaves no old button behind.
  for (engine::Button* b : {parts_.btnOkPopup, parts_.btnPositivePopup, parts_.btnNegativePopup}) {
    b->onClick.RemoveAllListeners();
    Shrink(*b, true);
  }
  // Each handler runs the action it was given, so a stale press can never reach a newer popup's.
  auto wire = [this](engine::Button* button, engine::Text* caption, const std::string& text, const Action& action) {
    caption->text = Caption(text);
    Shrink(*button, false);
    button->onClick.AddListener([this, action] {
      // Hidden before the action runs; the other way round, a popup opened by the action would be
      // closed at once.
      HidePopup();
      if (action) action();
    });
  };
  if (prompt) {
    wire(parts_.btnPositivePopup, parts_.textPositive, positiveBtnText, positiveAction_);
    wire(parts_.btnNegativePopup, parts_.textNegative, negativeBtnText, negativeAction_);
  } else {
    wire(parts_.btnOkPopup, parts_.textOk, netralBtnText, netralAction_);
  }
  parts_.textPopup->text = msg;
  parts_.windowPopup->SetActive(true);
}

void GlobalUI::HidePopup() {
  keyboardDefault_.reset();
  parts_.windowPopup->SetActive(false);
}

void GlobalUI::ShowConfirm(const std::string& msg, const std::string& yesText, Action onYes, const std::string& noText,
                           Action onNo) {
  ShowPopup(msg, {}, "OK", true, std::move(onYes), yesText, std::move(onNo), noText);
  // Must follow ShowPopup, which resets the default.
  keyboardDefault_ = parts_.btnNegativePopup;
}

bool GlobalUI::AnswerEscape() {
  if (!parts_.windowPopup || !parts_.windowPopup->activeInHierarchy()) return false;
  // A message has the OK button at scale 1, so it answers; a question has it at 0, so "no" does.
  // Invoking onClick takes the same path as a click: hide, then action.
  engine::Button* answer =
      parts_.btnOkPopup->transform().localScale().x > 0 ? parts_.btnOkPopup : parts_.btnNegativePopup;
  answer->onClick.Invoke();
  return true;
}

engine::Selectable* GlobalUI::keyboardDefault() const {
  engine::Selectable* s = keyboardDefault_.get();
  // The window is checked as well, so a default left from a popup that is no longer visible is not
  // offered.
  return s && parts_.windowPopup->activeInHierarchy() ? s : nullptr;
}

void GlobalUI::ShowGiftPopup(const std::vector<InboxItemItem>& items) {
  parts_.btnPopupGift->onClick.RemoveAllListeners();
  parts_.btnPopupGift->onClick.AddListener([this] { HideWindowPopupGift(); });

  // Old rows leave the layout now and the tree at the end of the frame.
  for (int i = parts_.boxItemContainer->childCount() - 1; i >= 1; --i) {
    engine::GameObject& row = parts_.boxItemContainer->GetChild(i)->gameObject();
    row.SetActive(false);
    engine::Destroy(row);
  }

  for (const InboxItemItem& item : items) {
    engine::GameObject& row = engine::Instantiate(parts_.boxItemPrefab, parts_.boxItemContainer);
    row.SetActive(true);
    // The row template must keep the icon as its first child and the amount as its second, since
    // they are found by position.
    auto* icon = row.transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    auto* amount = row.transform().GetChild(1)->gameObject().GetComponent<engine::Text>();
    if (item.type == "money" || item.type == "coin") {
      Shrink(*amount, false);
      amount->text = NumberFormat::N0(item.floatVal);
      icon->sprite = item.type == "money" ? kMoneyIcon : kCoinIcon;
    } else if (item.type == "car") {
      const Car* car = Database::In(context()) ? Database::In(context())->carByInvenId.Find(item.id) : nullptr;
      if (car) {
        // A vehicle has no amount, so the label is hidden and only the icon speaks.
        Shrink(*amount, true);
        icon->sprite = car->Icon;
      } else {
        // A reward naming a vehicle this build does not know: show the row plainly, keep going.
        engine::Log::Error("GlobalUI: reward vehicle with inventory id " + std::to_string(item.id) +
                           " is not in the catalog");
      }
    }
  }
  parts_.windowPopupGift->SetActive(true);
  if (auto* audio = Audio2D::In(context())) audio->Play("cring1");
}

void GlobalUI::HideWindowPopupGift() { parts_.windowPopupGift->SetActive(false); }

void GlobalUI::ShowConnectPrompt(const std::string& msg, const GameData& gd, Action positiveAction,
                                 Action negativeAction) {
  // Old answers are removed first, otherwise one press would also run the actions of an earlier
  // prompt.
  parts_.btnYesConnect->onClick.RemoveAllListeners();
  parts_.btnNoConnect->onClick.RemoveAllListeners();
  parts_.textConnect->text = msg;
  // The account's values are written into the labels now; the listeners do not capture gd, so it
  // need not outlive this call.
  parts_.textConnectUsername->text = I18n::Fields["ui.username"] + ": " + gd.user.username;
  parts_.textConnectCoin->text = NumberFormat::N0(gd.user.coin);
  parts_.textConnectMoney->text = NumberFormat::N0(gd.user.money);
  parts_.btnYesConnect->onClick.AddListener([this, positiveAction] {
    parts_.windowConnect->SetActive(false);
    if (positiveAction) positiveAction();
  });
  parts_.btnNoConnect->onClick.AddListener([this, negativeAction] {
    parts_.windowConnect->SetActive(false);
    if (negativeAction) negativeAction();
  });
  parts_.windowConnect->SetActive(true);
}

void GlobalUI::ShowToast(const std::string& msg) {
  // There is one toast window, so a new message replaces the text of one still showing.
  parts_.textToast->text = msg;
  parts_.windowToast->SetActive(true);
  delayed_.Invoke("HideToast", kToastSeconds, [this] { HideToast(); });
}

void GlobalUI::HideToast() { parts_.windowToast->SetActive(false); }

}  // namespace game
