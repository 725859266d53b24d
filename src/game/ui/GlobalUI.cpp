#include "game/ui/GlobalUI.h"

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
void Shrink(engine::Component& c, bool hidden) { c.transform().SetLocalScale(glm::vec3(hidden ? 0.0f : 1.0f)); }
}  // namespace

GlobalUI& GlobalUI::Create() {
  engine::GameObject& root = engine::GameObject::Create("GlobalUI");
  GlobalUILayout::Build(root);
  return *root.GetComponent<GlobalUI>();
}

void GlobalUI::Awake() { context().Get<engine::Ref<GlobalUI>>() = this; }

void GlobalUI::Start() {
  engine::DontDestroyOnLoad(gameObject());
  LoadTips();
  ShowLoading();
}

void GlobalUI::LoadTips() {
  for (int i = 0; i < I18nKeys::kTipCount; ++i) _tips[i] = I18n::Fields[I18nKeys::Tip(i + 1)];
  tipsLoaded_ = true;
}

void GlobalUI::OnLanguageChanged() {
  // Before Start the tips are not loaded yet, and Start loads them in the new language.
  if (!tipsLoaded_) return;
  LoadTips();
  // The tip on show now reads in the new language too.
  if (tipShown_ >= 0 && textTips) textTips->text = _tips[tipShown_];
}

std::string GlobalUI::Caption(const std::string& text) {
  // The popup's own default words are shown in the player's language; a caller's caption is
  // already translated.
  if (text == kOk) return I18n::Fields["ui.ok"];
  if (text == kYes) return I18n::Fields["ui.yes"];
  if (text == kNo) return I18n::Fields["ui.no"];
  return text;
}

void GlobalUI::Update() { delayed_.Tick(); }

void GlobalUI::OnDestroy() {
  auto& live = context().Get<engine::Ref<GlobalUI>>();
  if (live.get() == this) live.reset();
}

void GlobalUI::ShowLoading() {
  if (tipsLoaded_) {
    tipShown_ = std::uniform_int_distribution<int>(0, 9)(random_);
    textTips->text = _tips[tipShown_];
  } else engine::Log::Error("GlobalUI: ShowLoading before the tips are loaded; showing no tip");
  windowLoading->SetActive(true);
}

void GlobalUI::HideLoading() {
  delayed_.Invoke("RealHideLoading", kLoadingHideDelay, [this] { RealHideLoading(); });
}

void GlobalUI::RealHideLoading() { windowLoading->SetActive(false); }

void GlobalUI::ShowNetLoad(const std::string& text, bool background) {
  delayed_.Cancel("RealHideNetLoad");
  textNetLoading->text = text;
  Shrink(*textNetLoading, text.empty());
  netLoadBackground->SetActive(background);
  windowNetLoading->SetActive(true);
}

void GlobalUI::HideNetLoad() {
  delayed_.Invoke("RealHideNetLoad", kNetLoadHideDelay, [this] { RealHideNetLoad(); });
}

void GlobalUI::RealHideNetLoad() {
  windowNetLoading->SetActive(false);
  netLoadBackground->SetActive(false);
}

void GlobalUI::ShowSmallNetLoad() { smallNetLoad->SetActive(true); }
void GlobalUI::HideSmallNetLoad() { smallNetLoad->SetActive(false); }

void GlobalUI::ShowPopup(const std::string& msg, Action netralAction, const std::string& netralBtnText, bool prompt,
                         Action positiveAction, const std::string& positiveBtnText, Action negativeAction,
                         const std::string& negativeBtnText) {
  keyboardDefault_.reset();
  _netralAction = std::move(netralAction);
  _positiveAction = std::move(positiveAction);
  _negativeAction = std::move(negativeAction);

  for (engine::Button* b : {btnOkPopup, btnPositivePopup, btnNegativePopup}) {
    b->onClick.RemoveAllListeners();
    Shrink(*b, true);
  }
  // Each handler runs the action it was given, so a stale press can never reach a newer popup's.
  auto wire = [this](engine::Button* button, engine::Text* caption, const std::string& text, const Action& action) {
    caption->text = Caption(text);
    Shrink(*button, false);
    button->onClick.AddListener([this, action] {
      HidePopup();
      if (action) action();
    });
  };
  if (prompt) {
    wire(btnPositivePopup, textPositive, positiveBtnText, _positiveAction);
    wire(btnNegativePopup, textNegative, negativeBtnText, _negativeAction);
  } else {
    wire(btnOkPopup, textOk, netralBtnText, _netralAction);
  }
  textPopup->text = msg;
  windowPopup->SetActive(true);
}

void GlobalUI::HidePopup() {
  keyboardDefault_.reset();
  windowPopup->SetActive(false);
}

void GlobalUI::ShowConfirm(const std::string& msg, const std::string& yesText, Action onYes, const std::string& noText,
                           Action onNo) {
  ShowPopup(msg, {}, "OK", true, std::move(onYes), yesText, std::move(onNo), noText);
  keyboardDefault_ = btnNegativePopup;
}

bool GlobalUI::AnswerEscape() {
  if (!windowPopup || !windowPopup->activeInHierarchy()) return false;
  engine::Button* answer = btnOkPopup->transform().localScale().x > 0 ? btnOkPopup : btnNegativePopup;
  answer->onClick.Invoke();
  return true;
}

engine::Selectable* GlobalUI::keyboardDefault() const {
  engine::Selectable* s = keyboardDefault_.get();
  return s && windowPopup->activeInHierarchy() ? s : nullptr;
}

void GlobalUI::ShowGiftPopup(const std::vector<InboxItemItem>& items) {
  btnPopupGift->onClick.RemoveAllListeners();
  btnPopupGift->onClick.AddListener([this] { HideWindowPopupGift(); });

  // Old rows leave the layout now and the tree at the end of the frame.
  for (int i = boxItemContainer->childCount() - 1; i >= 1; --i) {
    engine::GameObject& row = boxItemContainer->GetChild(i)->gameObject();
    row.SetActive(false);
    engine::Destroy(row);
  }

  for (const InboxItemItem& item : items) {
    engine::GameObject& row = engine::Instantiate(boxItemPrefab, boxItemContainer);
    row.SetActive(true);
    auto* icon = row.transform().GetChild(0)->gameObject().GetComponent<engine::Image>();
    auto* amount = row.transform().GetChild(1)->gameObject().GetComponent<engine::Text>();
    if (item.type == "money" || item.type == "coin") {
      Shrink(*amount, false);
      amount->text = NumberFormat::N0(item.floatVal);
      icon->sprite = item.type == "money" ? icMoney : icCoin;
    } else if (item.type == "car") {
      const Car* car = Database::In(context()) ? Database::In(context())->carByInvenId.Find(item.id) : nullptr;
      if (car) {
        Shrink(*amount, true);
        icon->sprite = car->Icon;
      } else {
        // A reward naming a vehicle this build does not know: show the row plainly, keep going.
        engine::Log::Error("GlobalUI: reward vehicle with inventory id " + std::to_string(item.id) +
                           " is not in the catalog");
      }
    }
  }
  windowPopupGift->SetActive(true);
  if (auto* audio = Audio2D::In(context())) audio->Play("cring1");
}

void GlobalUI::HideWindowPopupGift() { windowPopupGift->SetActive(false); }

void GlobalUI::ShowConnectPrompt(const std::string& msg, const GameData& gd, Action positiveAction,
                                 Action negativeAction) {
  btnYesConnect->onClick.RemoveAllListeners();
  btnNoConnect->onClick.RemoveAllListeners();
  textConnect->text = msg;
  textConnectUsername->text = I18n::Fields["ui.username"] + ": " + gd.user.username;
  textConnectCoin->text = NumberFormat::N0(gd.user.coin);
  textConnectMoney->text = NumberFormat::N0(gd.user.money);
  btnYesConnect->onClick.AddListener([this, positiveAction] {
    windowConnect->SetActive(false);
    if (positiveAction) positiveAction();
  });
  btnNoConnect->onClick.AddListener([this, negativeAction] {
    windowConnect->SetActive(false);
    if (negativeAction) negativeAction();
  });
  windowConnect->SetActive(true);
}

void GlobalUI::ShowToast(const std::string& msg) {
  textToast->text = msg;
  windowToast->SetActive(true);
  delayed_.Invoke("HideToast", kToastSeconds, [this] { HideToast(); });
}

void GlobalUI::HideToast() { windowToast->SetActive(false); }

}  // namespace game
