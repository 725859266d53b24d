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

  engine::Ref<engine::Button> btnRoute;
  engine::Ref<engine::Button> btnPlate;
  engine::Ref<engine::GameObject> windowRoute;
  engine::Ref<engine::GameObject> windowPlate;
  engine::Ref<engine::InputField> edFrom;
  engine::Ref<engine::InputField> edTo;
  engine::Ref<engine::Button> btnBuyCoin_route;
  engine::Ref<engine::Button> btnBuyMoney_route;
  engine::Ref<engine::Text> txtPriceCoin_route;
  engine::Ref<engine::Text> txtPriceMoney_route;
  engine::Ref<engine::Button> btnCloseRoute;
  engine::Ref<engine::InputField> eda;
  engine::Ref<engine::InputField> edb;
  engine::Ref<engine::InputField> edc;
  engine::Ref<engine::Button> btnBuyCoin_plate;
  engine::Ref<engine::Button> btnBuyMoney_plate;
  engine::Ref<engine::Text> txtPriceCoin_plate;
  engine::Ref<engine::Text> txtPriceMoney_plate;
  engine::Ref<engine::Button> btnClosePlate;
  engine::Ref<Cameras> cameras;
  engine::Ref<VehicleCustom> _curVehicle;
  std::string routeFrom;
  std::string routeTo;
  std::string plate;
  float _priceRouteMoney = kDefaultRouteMoney;
  float _priceRouteCoin = kDefaultRouteCoin;
  float _pricePlateMoney = kDefaultPlateMoney;
  float _pricePlateCoin = kDefaultPlateCoin;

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
  engine::Ref<VehicleSpawner> showroom_;
  // The editors show what their fields hold now; the vehicle keeps showing what is paid for.
  void PreviewRoute();
  void PreviewPlate();
  engine::Ref<engine::Text> previewRoute_;
  engine::Ref<engine::Text> previewPlate_;
  void BuyRoute(bool withCoins);
  void BuyPlate(bool withCoins);
  bool initialized_ = false;
};

}  // namespace game::lobby
