#pragma once

namespace game {

class PlayerSave;

// The one way the player's progress reaches the save file: the whole of the loaded progress,
// keyed with Prefs::UUID. A save can fail (a full disk, a folder that turned read-only); the
// progress then lives only in memory, so it is marked unsaved, no scene reads the older file over
// it, and every later save or scene start tries again until one succeeds.
class ProgressSaver {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";

  // Saves the progress of `save`; false (logged once per failing stretch) when it could not be written.
  static bool Save(PlayerSave& save);
  // True while progress in memory is newer than the file.
  static bool Unsaved(const PlayerSave& save);
  // For a scene about to read the save: tries the unsaved progress once more, and says whether
  // the file must be left unread because memory still holds more than it.
  static bool KeepMemory(PlayerSave& save);
};

}  // namespace game
