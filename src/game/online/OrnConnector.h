#pragma once
#include <string>

#include "engine/Object.h"
#include "game/online/Connector.h"

namespace game::online {

class OrnId;

// Links the account to the maker's email ID through the email sign-in window.
class OrnConnector : public Connector {
 public:
  static constexpr int kPlatformId = 3;

  // The email-ID window it opens and hears the sign-in of; bound once, before it wakes.
  void BindWindow(OrnId& window) { ornId_ = &window; }
  OrnId* window() const { return ornId_.get(); }

  void OnButton();
  void OnSuccessLogin(const std::string& uid);

 protected:
  void Awake() override;
  void OnDestroy() override;
  int PlatformId() const override { return kPlatformId; }
  const char* PromptKey() const override { return "connect_prompt_orn"; }
  std::array<int, 2> MergeOrder() const override { return {2, 4}; }

 private:
  engine::Ref<OrnId> ornId_;
  int subscription_ = 0;
};

}  // namespace game::online
