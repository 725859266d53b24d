#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game::online {

// The email-ID sign-in window: the player gives an email address, receives a five-character
// code, types it into five boxes, and the service answers with the email-ID user id, which is
// announced to the listeners of ListenForSignIn. It knows nothing of game accounts.
class OrnId : public engine::Component {
 public:
  static constexpr float kResendSeconds = 120.0f;

  // Where the email and the code go; empty takes the email-ID server of the settings.
  struct Def {
    std::string loginUrl;
    std::string confirmUrl;
  };
  // The window's widgets, built by the online widgets and handed over once.
  struct Parts {
    engine::Ref<engine::GameObject> windowLogin;
    engine::Ref<engine::GameObject> windowConfirm;
    engine::Ref<engine::GameObject> windowLoading;
    engine::Ref<engine::InputField> edEmail;
    engine::Ref<engine::Button> btnLogin;
    engine::Ref<engine::InputField> edCode;
    engine::Ref<engine::Button> btnConfirm;
    engine::Ref<engine::Text> txtYourEmail;
    engine::Ref<engine::InputField> c1, c2, c3, c4, c5;  // the code's five boxes
    engine::Ref<engine::Button> btnClose1, btnClose2;
    engine::Ref<engine::Text> txtWait;
    engine::Ref<engine::Button> btnResend;
    // Optional: shown behind the panels while one of them shows, so that what lies under the
    // window cannot be pressed meanwhile.
    engine::Ref<engine::GameObject> backdrop;
  };

  OrnId() = default;
  explicit OrnId(Def def) : loginUrl_(std::move(def.loginUrl)), confirmUrl_(std::move(def.confirmUrl)) {}
  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }
  // Runs `listener` with the email-ID user id of each finished sign-in; gives the id to stop it by.
  int ListenForSignIn(std::function<void(const std::string&)> listener) {
    return signedIn_.AddListener(std::move(listener));
  }
  void StopListening(int listenerId) { signedIn_.RemoveListener(listenerId); }
  // Seconds left before the code may be sent again.
  float waitTime() const { return waitTime_; }

  void Initialize(int appId, int appVer, const std::string& uuid);
  void CloseWindow();
  void DoLogin();
  void DoConfirm();

  // "mm:ss" of whole seconds.
  static std::string Countdown(float seconds);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void AttachOnce();
  void OnBoxChanged(int box, const std::string& text);
  engine::InputField* Box(int index) const;
  engine::Routine ResendCountdown();

  Parts parts_;
  engine::Event<const std::string&> signedIn_;
  std::string loginUrl_;
  std::string confirmUrl_;
  float waitTime_ = 0;
  int appVersion_ = 0;
  std::string uuid_;
  int appId_ = 0;
  std::string email;
  bool attached_ = false;
  engine::RoutineHandle countdown_;
};

}  // namespace game::online
