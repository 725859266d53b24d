#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/data/save/InboxItemItem.h"
#include "game/lobby/Gift.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game::lobby {

struct LobbyWindow;
struct LobbyWindowContext;
// The lobby's gift window: a daily gift decided by the server, two coin gifts earned by watching
// a rewarded advert, and a field for redeem codes. Each timed gift can be claimed once its
// interval has passed since its last claim; the claim times live in the preference store, so the
// countdowns go on across restarts. Every reward goes through ApplyReward.
class CanvasGift : public engine::Component {
 public:
  static constexpr const char* kGiftIntervalKey = "Game.GI";
  static constexpr const char* kCoinIntervalKey = "Game.CGI";
  static constexpr int kDefaultGiftInterval = 10800;
  static constexpr int kDefaultCoinInterval = 500;
  static constexpr float kCoinGift = 1.1f;
  static constexpr int kMinRedeemLength = 3;
  static constexpr const char* kSaveFile = "Data_1bff4.dat";

  // The window's widgets, made by Build; the notification dot sits on the menu's gift button.
  struct Parts {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> redDot;
    engine::Ref<engine::Button> btnGift;
    engine::Ref<engine::Text> textLeftGift;
    engine::Ref<engine::Button> btnCoin1;
    engine::Ref<engine::Text> textLeftCoin1;
    engine::Ref<engine::GameObject> closerCoin1;
    engine::Ref<engine::Button> btnCoin2;
    engine::Ref<engine::Text> textLeftCoin2;
    engine::Ref<engine::GameObject> closerCoin2;
    engine::Ref<engine::InputField> edRedeem;
    engine::Ref<engine::Button> btnRedeem;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }
  // Whether each timed gift can be claimed now (as InitAvailable last found).
  bool dailyAvailable() const { return dailyAvail_; }
  bool coin1Available() const { return coin1Avail_; }
  bool coin2Available() const { return coin2Avail_; }

  void InitUI();
  void Show();
  void Hide();
  void InitAvailable();
  void SetDailyAvail();
  void SetDailyUnavail(int diff);
  void SetCoin1Avail();
  void SetCoin1UnAvail(int diff);
  void SetCoin2Avail();
  void SetCoin2UnAvail(int diff);
  void OnClickGift();
  void OnClickCoin1();
  void OnClickCoin2();
  void Redeem();
  // Credits the rewards to the saved progress as stored (the file is read again first), saves,
  // and shows the reward popup with every item. A "car" the catalog does not know is left out of
  // the grant (and logged); the rest is granted.
  void ApplyReward(const std::vector<InboxItemItem>& items);

  // The window under `parent`: a root "CanvasGift" holding the hidden "window" with "btnClose",
  // "btnGift", "btnCoin1", "btnCoin2", "edRedeem" and "btnRedeem". The notification dot goes on
  // `dotParent` (the menu's gift button) when given, else under the root.
  static CanvasGift& Build(engine::Transform& parent, engine::Transform* dotParent = nullptr);
  // The gift window as one of the lobby's windows (LobbyWindows::kGift); the main menu's gift
  // button opens it and carries its notification dot.
  static LobbyWindow BuildWindow(LobbyWindowContext& context);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // A coin gift's countdown and cover: diff is the seconds since its claim, or -1 when available.
  void ShowCoinWait(engine::Text* textLeft, engine::GameObject* closer, int diff);
  engine::Routine TimerText();
  void OnRedeemAnswer(const GiftResponse& answer);
  void SetRedeemEnabled(bool on);
  Parts parts_;
  int giftInterval_ = kDefaultGiftInterval;
  int coinInterval_ = kDefaultCoinInterval;
  bool dailyAvail_ = false;
  bool coin1Avail_ = false;
  bool coin2Avail_ = false;
  Gift gift_;
  bool timerActive_ = false;
  bool initialized_ = false;
  bool dailyPending_ = false;
  engine::RoutineHandle timer_;
  // The daily button's own colour; the available and waiting tints multiply it, so white shows
  // the button as built and grey dims it.
  glm::vec4 giftColor_{1.0f};
};

}  // namespace game::lobby
