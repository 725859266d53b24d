#pragma once
#include "game/online/Connector.h"

namespace game::online {

// Links the account to Google through the web sign-in page in the device's browser; the check
// runs when the game regains focus, or at the next start if the game was closed meanwhile.
class GoogleConnector : public Connector {
 public:
  static constexpr int kPlatformId = 2;

  void OnButton();
  void RunCheck();

 protected:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  int PlatformId() const override { return kPlatformId; }
  const char* PromptKey() const override { return "connect_prompt_ggl"; }
  std::array<int, 2> MergeOrder() const override { return {3, 4}; }
  void OtherResult() override;

 private:
  bool btnClicked_ = false;
};

}  // namespace game::online
