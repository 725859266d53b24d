#pragma once
#include <string>
#include <vector>

#include "game/data/save/InboxItemItem.h"

namespace game {

// One inbox message as the server sends it and the inbox file keeps it.
struct InboxItemData {
  int id = 0;
  std::string ids;
  std::string type;
  int date = 0;
  std::string from;
  std::string title;
  std::string message;
  std::vector<InboxItemItem> items;
  bool hasItem = false;
  bool read = false;
  bool itemTaken = false;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("id", s.id);
    v("ids", s.ids);
    v("type", s.type);
    v("date", s.date);
    v("from", s.from);
    v("title", s.title);
    v("message", s.message);
    v("items", s.items);
    v("hasItem", s.hasItem);
    v("read", s.read);
    v("itemTaken", s.itemTaken);
  }

  bool operator==(const InboxItemData&) const = default;
};

}  // namespace game
