#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/catalog/Car.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game::lobby {

// One vehicle in the garage's vehicle list: name, picture, its seats and top speed, a lock and the
// prices while the player does not own it, and a mark on the vehicle being driven. Tapping an owned row makes it the
// current vehicle.
class ItemCar : public engine::Component {
 public:
  using OnClickItem = std::function<void(const Car&, bool have)>;

  // The row's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnMe;
    engine::Ref<engine::Text> carName;
    engine::Ref<engine::Text> figures;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> lockIcon;
    // The money and coin prices under the name, shown while the vehicle is locked.
    engine::Ref<engine::GameObject> price;
    engine::Ref<engine::Text> textPriceMoney;
    engine::Ref<engine::Text> textPriceCoin;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> unSelected;
  };
  void Bind(Parts parts);

  // `have` is kept as it was when the row was filled; the list is rebuilt after a purchase.
  void SetData(const Car& car, bool have, int currentId, OnClickItem onClickItem);
  void CheckSelected(int curId);
  // The vehicle's figures line; an empty text when its display model has none.
  void SetFigures(const std::string& text);

  const Car* car() const { return car_; }

  // A row named "ItemCar" under `parent` (the list's row template).
  static ItemCar& Build(engine::Transform& parent);

 private:
  Parts parts_;
  // A catalog record, which lives as long as the process.
  const Car* car_ = nullptr;
};

}  // namespace game::lobby
