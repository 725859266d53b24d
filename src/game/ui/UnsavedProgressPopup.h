#pragma once
#include <functional>

namespace game {

// Tells the player that the progress could not be saved, and offers to try again; "later" goes
// on with the progress kept in memory (ProgressSaver tries again at every later save).
class UnsavedProgressPopup {
 public:
  using Action = std::function<void()>;
  // `saved` runs once a retry has written the progress, `later` when the player goes on without
  // it (at once when there is no popup layer). A failed retry asks again.
  static void Show(Action saved, Action later);
};

}  // namespace game
