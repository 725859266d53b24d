#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/data/catalog/UpgradePart.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game::lobby {

// The engine, brakes and tyres tabs of the garage, one kind at a time: the current vehicle's
// parts of that kind in level order with each one's figure, the owned ones marked, and the first
// part not yet owned on offer for money or coins beside the figure of the part in use. Parts are never equipped by
// hand; the drive uses the owned ones.
class SubContentUpgrade : public engine::Component {
 public:
  static constexpr const char* kNotEnoughMoney = "Not enough money";
  static constexpr const char* kNotEnoughCoin = "Not enough coin";

  // The list and the builders of its rows, made by Build.
  struct Parts {
    engine::Ref<engine::RectTransform> container;
    engine::Prefab itemTemplate;   // builds a row carrying an ItemUpgrade
    engine::Prefab windowUpgrade;  // builds the purchase panel, a WindowUpgrade
  };
  void Bind(Parts parts);

  void Show(int type);
  void ShowEngine();
  void ShowBrake();
  void ShowTire();
  void ProcessBuyMoney(float price, int inventoryId);
  void ProcessBuyCoin(float price, int inventoryId);
  void SaveUser();

  // The tab under `parent`: "windowUpgrade" (hidden) with its list "container".
  static SubContentUpgrade& Build(engine::Transform& parent);

 private:
  Parts parts_;
  // The kind on show: 1 engine, 2 brakes, 3 tyres (0 before the first Show).
  int type_ = 0;
  // Asks first when the price calls for it (PurchaseConfirmation), then runs `buy`.
  void AskThenBuy(const std::string& name, float price, bool coin, std::function<void()> buy);
  template <class Part>
  void ShowParts(const std::vector<Part>& parts, const Part& defaultPart);
  // The part's figure for this tab's kind, as points (engine power, braking, grip).
  std::string FigureText(const CarSpec& part) const;
};

}  // namespace game::lobby
