/*
 * Writes the progress held in Pool to the save file and notes in Pool::UnsavedProgress whether the
 * last attempt failed. A run of failures is logged once, at its start, and the save that ends it
 * is logged too.
 */
#include "game/data/ProgressSaver.h"

#include "game/data/Files.h"
#include "game/data/Pool.h"
#include "game/data/Prefs.h"

namespace game {

bool ProgressSaver::Save() {
  if (!Pool::GamedData) return false;
  if (Files::SecureSave(kSaveFile, *Pool::GamedData, Prefs::UUID())) {
    if (Pool::UnsavedProgress) Pool::LogError("ProgressSaver:" + std::to_string(__LINE__) + " - the progress is saved again");
    Pool::UnsavedProgress = false;
    return true;
  }
  if (!Pool::UnsavedProgress)
    Pool::LogError("ProgressSaver:" + std::to_string(__LINE__) +
                   " - the save could not be written; the progress is kept in memory and saved at the next chance");
  Pool::UnsavedProgress = true;
  return false;
}

bool ProgressSaver::Unsaved() { return Pool::UnsavedProgress && Pool::GamedData; }

// Retries an owed save first, so true means that the retry failed as well.
bool ProgressSaver::KeepMemory() { return Unsaved() && !Save(); }

}  // namespace game
