#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {
struct Car;
struct GameData;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

class ItemCar;
class WindowUpgrade;

// The garage's vehicle tab: every catalog vehicle in a list. An owned vehicle becomes the one the
// player drives when tapped; any other is previewed in the showroom as built, with its money and
// coin prices on offer.
class SubContentCar : public engine::Component {
 public:
  // The list, its row builder and purchase panel, made by Build, and the garage's showroom.
  struct Parts {
    engine::Ref<engine::RectTransform> container;
    engine::Prefab itemTemplate;  // builds a row carrying an ItemCar
    engine::Ref<WindowUpgrade> windowUpgrade;
    engine::Ref<VehicleSpawner> spawner;
  };
  void Bind(Parts parts);

  void Reload();
  void SpawnVehiclePreview(const Car& car, bool have);
  void DoBuyMoney(const Car& car);
  void DoBuyCoin(const Car& car);
  void AddCarToInven(const Car& car);
  void SaveUser(const Car& car);

  // The grant of a vehicle, bought or given: its own inventory id and those of its three default
  // parts, in that order, and a livery when it has none yet. The caller rebuilds the livery
  // table when `data` is the loaded record.
  static void GrantCar(GameData& data, const Car& car);

  const std::vector<engine::Ref<ItemCar>>& itemCars() const { return itemCars_; }

  // The tab under `parent`: "windowCar" with its list "container" and purchase panel
  // "windowUpgrade" (hidden).
  static SubContentCar& Build(engine::Transform& parent, VehicleSpawner* spawner);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The purchase itself, once asked where the price calls for it; the balance is read again.
  void PayMoney(const Car& car);
  void PayCoin(const Car& car);
  // Seats and top speed of a vehicle, read from its display model in the showroom.
  std::string FiguresText(int carId) const;
  Parts parts_;
  std::vector<engine::Ref<ItemCar>> itemCars_;
};

}  // namespace game::lobby
