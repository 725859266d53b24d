/*
 * Runs a purchase callback straight away when its price needs no question, and otherwise hands it
 * to the shared confirm window to run on yes.
 */
#include "game/lobby/PurchaseConfirmation.h"

#include "engine/Context.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/NumberFormat.h"

namespace game::lobby {

void PurchaseConfirmation::Ask(engine::Context& context, const std::string& itemName, float price, bool coin,
                               std::function<void()> buy) {
  GlobalUI* ui = GlobalUI::In(context);
  // Without a window to ask in, the purchase goes through unasked. A price of exactly 20000 money
  // does not ask either.
  if (!Asks(price, coin) || !ui) {
    if (buy) buy();
    return;
  }
  std::string what = I18n::Fields["confirm.buy"] + "\n" + itemName + ": " + NumberFormat::N0(price) + " " +
                     I18n::Fields[coin ? "confirm.coins" : "confirm.money"];
  ui->ShowConfirm(what, I18n::Fields["confirm.buy_yes"], std::move(buy), I18n::Fields["confirm.cancel"]);
}

}  // namespace game::lobby
