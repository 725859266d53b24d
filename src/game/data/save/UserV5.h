#pragma once
#include <string>
#include <vector>

namespace game {

struct Car;

// The player's account and wallet as saved and as exchanged with the account server.
struct UserV5 {
  int id = 0;
  std::string uuid;
  std::string tag;
  int avatar = 0;
  std::string username;
  float money = 0;
  float coin = 0;
  float exp = 0;
  int openLevel = 0;
  // Issued by the server with the record; stored and sent back untouched, never computed here.
  std::string hash;
  std::vector<int> inventory;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("id", s.id);
    v("uuid", s.uuid);
    v("tag", s.tag);
    v("avatar", s.avatar);
    v("username", s.username);
    v("money", s.money);
    v("coin", s.coin);
    v("exp", s.exp);
    v("openLevel", s.openLevel);
    v("hash", s.hash);
    v("inventory", s.inventory);
  }

  // The record of a first installation: no server id yet, the first vehicle with its default parts.
  static UserV5 New(const std::string& uuid, const std::string& tag, const std::string& username, const Car& firstCar);

  bool Owns(int inventoryId) const;

  bool operator==(const UserV5&) const = default;
};

}  // namespace game
