#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/VehicleSpawner.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine

namespace game {
class Cameras;
class VehicleCustom;
}  // namespace game

namespace game::lobby {

// The garage's customize tab: the route sign (from and to) and the number plate of the current
// vehicle, each in its own editor with its own price. The showroom vehicle changes only once the
// player has paid; closing an editor goes back to the saved texts.
class SubContentCustomize : public engine::Component {
 public:
  // The showroom whose shown vehicle the window works on (the garage's).
  void SetShowroom(VehicleSpawner* showroom) { showroom_ = showroom; }
  static constexpr const char* kRouteMoneyKey = "Game.PCRM";
  static constexpr const char* kRouteCoinKey = "Game.PCRC";
  static constexpr const char* kPlateMoneyKey = "Game.PCPM";
  static constexpr const char* kPlateCoinKey = "Game.PCPC";
  static constexpr int kDefaultRouteMoney = 10000;
  static constexpr int kDefaultRouteCoin = 2;
  static constexpr int kDefaultPlateMoney = 15000;
  static constexpr int kDefaultPlateCoin = 2;

  // The tab's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnRoute;
    engine::Ref<engine::Button> btnPlate;
    engine::Ref<engine::GameObject> windowRoute;
    engine::Ref<engine::GameObject> windowPlate;
    engine::Ref<engine::InputField> edFrom;
    engine::Ref<engine::InputField> edTo;
    engine::Ref<engine::Button> routeBuyCoin;
    engine::Ref<engine::Button> routeBuyMoney;
    engine::Ref<engine::Text> routePriceCoin;
    engine::Ref<engine::Text> routePriceMoney;
    engine::Ref<engine::Button> btnCloseRoute;
    // The sign as the route editor's fields spell it now.
    engine::Ref<engine::Text> previewRoute;
    engine::Ref<engine::InputField> eda;
    engine::Ref<engine::InputField> edb;
    engine::Ref<engine::InputField> edc;
    engine::Ref<engine::Button> plateBuyCoin;
    engine::Ref<engine::Button> plateBuyMoney;
    engine::Ref<engine::Text> platePriceCoin;
    engine::Ref<engine::Text> platePriceMoney;
    engine::Ref<engine::Button> btnClosePlate;
    engine::Ref<engine::Text> previewPlate;
    engine::Ref<Cameras> cameras;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void RestoreData();
  void InitUI();
  void RePackCustomDataList();
  void BuyRouteCoin();
  void BuyRouteMoney();
  void BuyPlateCoin();
  void BuyPlateMoney();

  // The three parts of a plate, split at single spaces. A plate of more parts keeps the rest in
  // the third, so nothing typed is lost; missing parts are empty.
  static std::vector<std::string> SplitPlate(const std::string& plate);

  // The tab under `parent`: "windowCustomize" (hidden) with "btnRoute", "btnPlate" and the two
  // editors "windowRoute" and "windowPlate" (hidden).
  static SubContentCustomize& Build(engine::Transform& parent, Cameras* cameras);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // The editors show what their fields hold now; the vehicle keeps showing what is paid for.
  void PreviewRoute();
  void PreviewPlate();
  void BuyRoute(bool withCoins);
  void BuyPlate(bool withCoins);

  Parts parts_;
  engine::Ref<VehicleSpawner> showroom_;
  engine::Ref<VehicleCustom> curVehicle_;
  // The saved sign and plate of the current vehicle.
  std::string routeFrom_;
  std::string routeTo_;
  std::string plate_;
  float priceRouteMoney_ = kDefaultRouteMoney;
  float priceRouteCoin_ = kDefaultRouteCoin;
  float pricePlateMoney_ = kDefaultPlateMoney;
  float pricePlateCoin_ = kDefaultPlateCoin;
  bool initialized_ = false;
};

}  // namespace game::lobby
