#pragma once
#include <string>
#include <vector>

#include "game/data/catalog/UpgradePart.h"

namespace game {

// One vehicle of the catalog: its display and drivable templates (by prefab name), its upgrade
// parts in ascending order, prices and the livery a new paint job starts from.
struct Car {
  int ID = 0;
  std::string Name;
  std::string Icon;
  std::string TemplateView;
  std::string TemplateDrive;
  std::vector<Engine> engines;
  std::vector<Brake> brakes;
  std::vector<Tire> tires;
  int inventoryId = 0;
  float priceCoin = 0;
  float priceMoney = 0;
  Engine defaultEngine;
  Brake defaultBrake;
  Tire defaultTire;
  std::string numberPlate;
  std::string mainColor;
  std::string color2;
  std::string color3;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("ID", s.ID);
    v("Name", s.Name);
    v("Icon", s.Icon);
    v("TemplateView", s.TemplateView);
    v("TemplateDrive", s.TemplateDrive);
    v("engines", s.engines);
    v("brakes", s.brakes);
    v("tires", s.tires);
    v("inventoryId", s.inventoryId);
    v("priceCoin", s.priceCoin);
    v("priceMoney", s.priceMoney);
    v("defaultEngine", s.defaultEngine);
    v("defaultBrake", s.defaultBrake);
    v("defaultTire", s.defaultTire);
    v("numberPlate", s.numberPlate);
    v("mainColor", s.mainColor);
    v("color2", s.color2);
    v("color3", s.color3);
  }
};

}  // namespace game
