/*
 * Builds a first-time player record and answers ownership by a linear search of the inventory. New
 * lists the car and its default engine, brake and tire there, so Owns is true for all four at
 * once.
 */
#include "game/data/save/UserV5.h"

#include <algorithm>

#include "game/data/catalog/Car.h"

namespace game {

UserV5 UserV5::New(const std::string& uuid, const std::string& tag, const std::string& username, const Car& firstCar) {
  UserV5 u;
  u.id = -1;
  u.uuid = uuid;
  u.tag = tag;
  u.avatar = 1;
  u.username = username;
  u.exp = 0.4f;
  u.openLevel = 1;
  u.inventory = {firstCar.inventoryId, firstCar.defaultEngine.inventoryId, firstCar.defaultBrake.inventoryId,
                 firstCar.defaultTire.inventoryId};
  return u;
}

bool UserV5::Owns(int inventoryId) const {
  return std::find(inventory.begin(), inventory.end(), inventoryId) != inventory.end();
}

}  // namespace game
