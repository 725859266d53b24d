#pragma once
#include <vector>

#include "game/data/save/InboxItemData.h"

namespace game {

// The inbox file's record: the messages on this device, newest first.
struct InboxData {
  std::vector<InboxItemData> inboxes;

  template <class Self, class Visit>
  static void Members(Self& s, Visit&& v) {
    v("inboxes", s.inboxes);
  }

  bool operator==(const InboxData&) const = default;
};

}  // namespace game
