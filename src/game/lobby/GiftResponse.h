#pragma once
#include <string>
#include <vector>

#include "game/data/save/InboxItemItem.h"

// The records of the gift calls, member for member as the account server reads and writes them.
namespace game::lobby {

// Body of the daily gift request.
struct GiftBody {
  int platformId = 0;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("platformId", s.platformId);
  }
};

// Body of the redeem request: the code exactly as typed.
struct RedeemBody {
  std::string code;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("code", s.code);
  }
};

// The answer of both gift calls: the server's status and the rewards it grants.
struct GiftResponse {
  int result = 0;
  std::vector<InboxItemItem> items;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("result", s.result);
    v("items", s.items);
  }
};

}  // namespace game::lobby
