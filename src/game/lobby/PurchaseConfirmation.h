#pragma once
#include <functional>
#include <string>

namespace engine {
class Context;
}

namespace game::lobby {

// The garage's guard against buying by accident: a purchase over a small amount asks first
// ("Buy this?" with the item and its price), the keyboard's default on cancel; smaller ones go
// through at once, so paint and signs stay one press. Cancelling changes nothing.
class PurchaseConfirmation {
 public:
  // Up to these prices a purchase needs no question: about what one good drive earns.
  static constexpr float kSmallMoney = 20000.0f;
  static constexpr float kSmallCoin = 5.0f;

  static bool Asks(float price, bool coin) { return price > (coin ? kSmallCoin : kSmallMoney); }
  // Runs `buy` at once for a small price; otherwise asks, and runs it on yes.
  static void Ask(engine::Context& context, const std::string& itemName, float price, bool coin,
                  std::function<void()> buy);
};

}  // namespace game::lobby
