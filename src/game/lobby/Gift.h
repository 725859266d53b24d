#pragma once
#include <functional>
#include <string>

#include "game/lobby/GiftResponse.h"

namespace game::lobby {

// Sends the gift window's two requests to the account server: the daily gift and a redeem code.
// The answer's status is the caller's to judge; only a failed call (no answer, a status outside
// 2xx, an answer that is not a gift answer) is handled here.
class Gift {
 public:
  using OnSuccess = std::function<void(const GiftResponse&)>;
  using OnFailure = std::function<void()>;

  static constexpr const char* kDailyPath = "/v3_22/account/gift/daily";
  static constexpr const char* kRedeemPath = "/v3_22/account/gift/redeem";
  // The toasts of a call that got no answer (offline, or the server unreachable): each says the
  // feature needs a connection.
  static constexpr const char* kDailyOfflineKey = "gift.offline";
  static constexpr const char* kRedeemOfflineKey = "redeem.offline";

  // A failed call shows the toast of kDailyOfflineKey and then runs `onFailure`.
  void Daily(OnSuccess onSuccess, OnFailure onFailure = {}) const;
  // Shows the network overlay ("ui.loading") while the call runs and hides it once it ended,
  // either way; a failed call shows the toast of kRedeemOfflineKey and runs `onFailure`, so the
  // caller can let the player try again.
  void Redeem(const std::string& code, OnSuccess onSuccess, OnFailure onFailure = {}) const;
};

}  // namespace game::lobby
