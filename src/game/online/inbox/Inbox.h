#pragma once
#include "game/data/save/InboxData.h"

namespace game::online {

// Fetches the player's server messages and merges the new ones into the inbox file on this
// device, where read and claimed marks live.
class Inbox {
 public:
  static constexpr const char* kInboxFile = "Data_b7b37.dat";

  // Loads the inbox file, creating an empty one when it is absent or does not decrypt.
  // A FormatFailure (a file that decrypts but is not an inbox) goes to the caller.
  Inbox();

  // Asks the server; new messages go on top, known ids are skipped, nothing is removed.
  void Get();

  // Puts the new messages of `answer` (in answer order, each at the top) into `into`; the count.
  static int Merge(InboxData& into, const std::vector<InboxItemData>& answer);
  // The inbox file, an empty one when absent or undecryptable (recreated on disk then).
  static InboxData LoadOrCreate();

  const InboxData& data() const { return inboxData_; }

 private:
  InboxData inboxData_;
};

}  // namespace game::online
