#pragma once

namespace game {

// What the game does with the player's files before its first scene: removes the temporaries of
// atomic writes that a kill left behind in the data and config folders, and makes sure the
// identifier in prefs is the one the save opens with (see Identifiers::Recover).
class FileRecovery {
 public:
  static void AtStart();
};

}  // namespace game
