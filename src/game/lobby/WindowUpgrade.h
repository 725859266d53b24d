#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game::lobby {

// The small purchase panel of the garage: what is on offer against what the player has now
// (a line of figures), one price in money and one in coins, each on its own buy button. The vehicle tab keeps one panel
// and refills it; the upgrade tabs make a new one under their list for the next part on offer.
class WindowUpgrade : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The panel's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnBuyCoin;
    engine::Ref<engine::Button> btnBuyMoney;
    engine::Ref<engine::Text> txtPriceCoin;
    engine::Ref<engine::Text> txtPriceMoney;
    engine::Ref<engine::Text> txtFigures;
  };
  void Bind(Parts parts);

  // Shows the two prices and makes the buttons run the given actions, replacing whatever an
  // earlier call attached (an absent action leaves its button doing nothing).
  void SetData(const std::string& money, const std::string& coin, Action onBuyMoney, Action onBuyCoin);
  void SetFigures(const std::string& text);

  // A panel named "windowUpgrade" under `parent`, with its "txtFigures" line and "btnBuyMoney" and
  // "btnBuyCoin", each holding its price label "txtPrice".
  static WindowUpgrade& Build(engine::Transform& parent);
  // One buy button as every garage tab shows it: the money or coin icon, tinted so the two can be
  // told apart at a glance, beside the price label "txtPrice" (returned in `price`).
  static engine::Button& BuyButton(const char* name, engine::Transform& parent, glm::vec2 position, bool coin,
                                   engine::Text*& price);

 private:
  Parts parts_;
};

}  // namespace game::lobby
