#pragma once
#include <string>

namespace game {

// One upgrade part (the record's name is CarSpec). Its five performance values are shares:
// summed over the engine, brake and tyre in use they scale the vehicle template's base values,
// so parts whose shares sum to 1 leave the vehicle driving exactly as built.
struct CarSpec {
  std::string Icon;
  int ID = 0;
  std::string Name;
  float MaxSpeed = 0;
  float Accell = 0;
  float Braking = 0;
  float Handling = 0;
  float FuelConsumption = 0;
  int inventoryId = 0;
  float priceMoney = 0;
  float priceCoin = 0;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("Icon", s.Icon);
    v("ID", s.ID);
    v("Name", s.Name);
    v("MaxSpeed", s.MaxSpeed);
    v("Accell", s.Accell);
    v("Braking", s.Braking);
    v("Handling", s.Handling);
    v("FuelConsumption", s.FuelConsumption);
    v("inventoryId", s.inventoryId);
    v("priceMoney", s.priceMoney);
    v("priceCoin", s.priceCoin);
  }
};

// The three kinds of part differ only in where a vehicle keeps them.
struct Engine : CarSpec {};
struct Brake : CarSpec {};
struct Tire : CarSpec {};

}  // namespace game
