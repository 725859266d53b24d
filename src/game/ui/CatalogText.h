#pragma once
#include <string>

namespace game {

struct Car;
struct CarSpec;
struct Route;

// The names of catalog entries in the player's language. The catalog holds one name per entry;
// the language files may give each a name of their own ("car.<id>.name", "part.<inventoryId>.name",
// "route.<id>.name"), which wins; without one the catalog's name is shown as it stands.
class CatalogText {
 public:
  static std::string CarName(const Car& car);
  static std::string PartName(const CarSpec& part);
  static std::string RouteName(const Route& route);
};

}  // namespace game
