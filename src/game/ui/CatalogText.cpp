/*
 * Looks up catalog names by a key built from the entry's id, falling back to the catalog's own
 * name; a car with ID 7 asks for "car.7.name".
 */
#include "game/ui/CatalogText.h"

#include "game/data/catalog/Car.h"
#include "game/data/catalog/Route.h"
#include "game/ui/I18n.h"

namespace game {
namespace {
std::string Named(const std::string& key, const std::string& fallback) {
  // Find returns null for a missing key, which is what selects the fallback.
  const std::string* text = I18n::Fields.Find(key);
  return text ? *text : fallback;
}
}  // namespace

std::string CatalogText::CarName(const Car& car) { return Named("car." + std::to_string(car.ID) + ".name", car.Name); }

std::string CatalogText::PartName(const CarSpec& part) {
  return Named("part." + std::to_string(part.inventoryId) + ".name", part.Name);
}

std::string CatalogText::RouteName(const Route& route) {
  return Named("route." + std::to_string(route.id) + ".name", route.names);
}

}  // namespace game
