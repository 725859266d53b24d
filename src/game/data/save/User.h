#pragma once
#include <string>
#include <vector>

namespace game {

// The player record of the earlier version; read once when migrating. It has no uuid.
struct User {
  int ID = 0;
  std::string Tag;
  int Avatar = 0;
  std::string Username;
  float Money = 0;
  float Coin = 0;
  float Exp = 0;
  int OpenLevel = 0;
  std::string Hash;
  std::vector<int> Inventory;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("ID", s.ID);
    v("Tag", s.Tag);
    v("Avatar", s.Avatar);
    v("Username", s.Username);
    v("Money", s.Money);
    v("Coin", s.Coin);
    v("Exp", s.Exp);
    v("OpenLevel", s.OpenLevel);
    v("Hash", s.Hash);
    v("Inventory", s.Inventory);
  }

  bool operator==(const User&) const = default;
};

}  // namespace game
