#pragma once
#include <string>
#include <vector>

#include "game/data/Json.h"
#include "game/data/catalog/Car.h"
#include "game/data/catalog/Figure.h"
#include "game/data/catalog/IdMap.h"
#include "game/data/catalog/Map.h"
#include "game/data/catalog/Route.h"

namespace game {

struct UserV5;

// The designers' fixed description of the game (content/catalog.json): vehicles with their parts
// and prices, maps, routes, passenger figures and the drawing distance per graphics level, with
// lookups by id. Loaded once and never changed; lookups hand out the same objects every time,
// so a Catalog is neither copied nor moved.
class Catalog {
 public:
  // One thing wrong with the content, located by JSON pointer ("/cars/1/engines/0").
  struct Problem {
    std::string pointer;
    std::string message;
  };

  Catalog() = default;
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  std::vector<Car> cars;
  std::vector<Route> routes;
  std::vector<Map> maps;
  std::vector<Figure> humanMale;
  std::vector<Figure> humanFemale;
  // Element 0 the male figures, element 1 the female ones (the gender index of a passenger).
  std::vector<std::vector<Figure>> humans;
  std::vector<float> renderDistance{150, 150, 175, 190, 200, 230, 250};
  IdMap<Car> carById;
  IdMap<Car> carByInvenId;
  IdMap<Route> routeById;

  // Replaces the contents from catalog JSON. Everything that does not read is added to
  // `problems`; the lookups are built from what did.
  void FromJson(const JsonIn& root, std::vector<Problem>& problems);
  // Reads and checks a catalog file; throws std::runtime_error naming the file, line and first
  // problem when it does not load cleanly.
  void LoadFile(const std::string& path);
  // The designers' rules beyond reading: required vehicles and routes, unique inventory ids,
  // parts in ascending order, default liveries, figures, render distances.
  std::vector<Problem> CrossCheck() const;

  // `wanted` when it is a vehicle of the catalog that `user` owns; otherwise the first owned
  // vehicle in garage order, or the first vehicle at all when nothing is owned (a damaged save).
  int OwnedCarId(const UserV5& user, int wanted) const;

  // Far-plane distance of a graphics level; a level outside the table gets its nearest end.
  float RenderDistanceFor(int graphicLevel) const;

  // The part a vehicle uses: its default, replaced by every owned part in array order, so the
  // last owned one wins whatever the order of purchase.
  template <class Part>
  static const Part& PartInUse(const Part& defaultPart, const std::vector<Part>& parts,
                               const std::vector<int>& inventory) {
    const Part* chosen = &defaultPart;
    for (const Part& p : parts)
      for (int id : inventory)
        if (id == p.inventoryId) {
          chosen = &p;
          break;
        }
    return *chosen;
  }
  static const Engine& EngineInUse(const Car& car, const UserV5& user);
  static const Brake& BrakeInUse(const Car& car, const UserV5& user);
  static const Tire& TireInUse(const Car& car, const UserV5& user);

 private:
  void BuildLookups(std::vector<Problem>& problems);
};

}  // namespace game
