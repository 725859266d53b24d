#pragma once
#include <string>

#include "game/online/Connector.h"

namespace game::online {

// Links the account to Apple where the platform offers Apple sign-in. This platform does not,
// so the button and indicator stay hidden and a sign-in attempt only reaches the error log.
class AppleConnector : public Connector {
 public:
  static constexpr int kPlatformId = 4;

  // Whether Apple sign-in exists here (never on this platform).
  static bool Supported() { return false; }
  void InitApple();
  void DoLoginApple();
  // What a successful platform sign-in hands on: the Apple user id.
  void OnSignedIn(const std::string& userId);

 protected:
  void Awake() override;
  int PlatformId() const override { return kPlatformId; }
  const char* PromptKey() const override { return "connect_prompt_apl"; }
  std::array<int, 2> MergeOrder() const override { return {3, 2}; }
};

}  // namespace game::online
