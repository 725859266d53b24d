#pragma once
#include <string>

namespace game {

// One reward: money, coins or a vehicle (by inventory id). Shared by inbox, gifts and popups.
struct InboxItemItem {
  int id = 0;
  std::string type;
  float floatVal = 0;
  int intVal = 0;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("id", s.id);
    v("type", s.type);
    v("floatVal", s.floatVal);
    v("intVal", s.intVal);
  }

  bool operator==(const InboxItemItem&) const = default;
};

}  // namespace game
