#pragma once
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/ui/LanguageListener.h"
#include "game/ui/RealtimeInvoker.h"

namespace engine {
class Button;
class GameObject;
class Selectable;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct GameData;
struct InboxItemItem;

// The persistent window layer every scene uses: the loading screen with a tip, the network-wait
// overlay (full and small), the message popup with one button or a yes/no pair, the reward
// popup, the account-takeover prompt and the toast. It lives on its own canvas above every
// scene's canvas from the first scene to the end of the run; reach it through the world's context.
// The delayed hides run on real time, so a toast still goes away over a paused drive.
class GlobalUI : public engine::Component, public LanguageListener {
 public:
  using Action = std::function<void()>;
  static constexpr int kSortOrder = 20000;
  static constexpr float kLoadingHideDelay = 2.0f;
  static constexpr float kNetLoadHideDelay = 1.0f;
  static constexpr float kToastSeconds = 2.5f;
  // The popup's default captions; shown as the current language's "ui.ok", "ui.yes", "ui.no".
  static constexpr const char* kOk = "OK";
  static constexpr const char* kYes = "YES";
  static constexpr const char* kNo = "NO";

  // The live layer of `ctx`, or null before the start-up scene made it.
  static GlobalUI* In(engine::Context& ctx) { return ctx.Get<engine::Ref<GlobalUI>>().get(); }

  // Makes the layer's object, canvas and windows (all hidden) as a root object named "GlobalUI".
  static GlobalUI& Create();

  // The icons of the reward popup's money and coin rows.
  static constexpr const char* kMoneyIcon = "icon_money";
  static constexpr const char* kCoinIcon = "icon_coin";

  // The widgets the layout builds, handed over once.
  struct Parts {
    engine::GameObject* windowLoading = nullptr;
    engine::Text* textTips = nullptr;
    engine::GameObject* netLoadBackground = nullptr;
    engine::GameObject* windowNetLoading = nullptr;
    engine::Text* textNetLoading = nullptr;
    engine::GameObject* windowPopup = nullptr;
    engine::Text* textPopup = nullptr;
    engine::Button* btnOkPopup = nullptr;
    engine::Text* textOk = nullptr;
    engine::Button* btnPositivePopup = nullptr;
    engine::Text* textPositive = nullptr;
    engine::Button* btnNegativePopup = nullptr;
    engine::Text* textNegative = nullptr;
    engine::GameObject* windowConnect = nullptr;
    engine::Text* textConnect = nullptr;
    engine::Text* textConnectUsername = nullptr;
    engine::Text* textConnectCoin = nullptr;
    engine::Text* textConnectMoney = nullptr;
    engine::Button* btnYesConnect = nullptr;
    engine::Button* btnNoConnect = nullptr;
    engine::GameObject* windowPopupGift = nullptr;
    engine::Transform* boxItemContainer = nullptr;
    engine::GameObject* boxItemTemplate = nullptr;
    engine::Prefab boxItemPrefab;  // builds a copy of the row template
    engine::Button* btnPopupGift = nullptr;
    engine::GameObject* windowToast = nullptr;
    engine::Text* textToast = nullptr;
    engine::GameObject* smallNetLoad = nullptr;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }
  // The loading screen's tips in the current language.
  const std::array<std::string, 10>& tips() const { return tips_; }

  void ShowLoading();
  // Hides the loading screen 2 s later; a ShowLoading meanwhile does not stop that.
  void HideLoading();
  // Cancels a pending network hide. `text` may be empty (the label is then hidden).
  void ShowNetLoad(const std::string& text, bool background);
  void HideNetLoad();
  void ShowSmallNetLoad();
  void HideSmallNetLoad();

  // One button (`prompt` false) or a yes/no pair. Each button hides the popup, then runs its
  // action if there is one. A new popup replaces the open one with its callbacks.
  void ShowPopup(const std::string& msg, Action netralAction = {}, const std::string& netralBtnText = kOk,
                 bool prompt = false, Action positiveAction = {}, const std::string& positiveBtnText = kYes,
                 Action negativeAction = {}, const std::string& negativeBtnText = kNo);
  void HidePopup();
  // A yes/no question whose keyboard default is the safe answer, "no": the first Enter or Tab
  // lands on it, so a player who presses on without reading loses nothing.
  void ShowConfirm(const std::string& msg, const std::string& yesText, Action onYes, const std::string& noText,
                   Action onNo = {});
  // Esc over the popup: the answer that loses nothing ("no" of a question, the one button of a
  // message). False when no popup shows.
  bool AnswerEscape();
  // The control a keyboard highlight should land on first in the popup on top, if it asks for one.
  engine::Selectable* keyboardDefault() const;

  // Lists the rewards (money and coin amounts, vehicles by icon) and plays "cring1". Showing only:
  // the caller credits them.
  void ShowGiftPopup(const std::vector<InboxItemItem>& items);
  void HideWindowPopupGift();

  // Asks whether to take over the account `gd` found on the server, showing its name, coins and money.
  void ShowConnectPrompt(const std::string& msg, const GameData& gd, Action positiveAction, Action negativeAction);

  // Shows `msg` for 2.5 s; an earlier toast's hide still runs at its own time.
  void ShowToast(const std::string& msg);
  void HideToast();

  bool tipsLoaded() const { return tipsLoaded_; }
  // The tips are read again in the new language.
  void OnLanguageChanged() override;
  const RealtimeInvoker& delayed() const { return delayed_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadTips();
  static std::string Caption(const std::string& text);
  void RealHideLoading();
  void RealHideNetLoad();

  Parts parts_;
  std::array<std::string, 10> tips_;
  Action netralAction_;
  Action positiveAction_;
  Action negativeAction_;
  engine::Ref<engine::Selectable> keyboardDefault_;
  bool tipsLoaded_ = false;
  int tipShown_ = -1;  // the tip the loading screen shows, -1 before the first
  RealtimeInvoker delayed_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
