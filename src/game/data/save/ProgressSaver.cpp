/*
 * Writes the loaded progress to the save file and keeps the unsaved flag on PlayerSave in step
 * with the outcome. Save sets or clears that flag, Unsaved reads it, and KeepMemory retries
 * through Save before a scene reads the file.
 */
#include "game/data/save/ProgressSaver.h"

#include "game/data/Pool.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"

namespace game {

bool ProgressSaver::Save(PlayerSave& save) {
  if (!save.data()) return false;
  if (Files::SecureSave(kSaveFile, *save.data(), Prefs::UUID())) {
    // The flag still holds the previous outcome here, so recovery is logged only after a failure.
    if (save.unsavedProgress())
      Pool::LogError("ProgressSaver:" + std::to_string(__LINE__) + " - the progress is saved again");
    save.SetUnsavedProgress(false);
    return true;
  }
  if (!save.unsavedProgress())
    Pool::LogError("ProgressSaver:" + std::to_string(__LINE__) +
                   " - the save could not be written; the progress is kept in memory and saved at the next chance");
  save.SetUnsavedProgress(true);
  return false;
}

bool ProgressSaver::Unsaved(const PlayerSave& save) { return save.unsavedProgress() && save.data(); }

bool ProgressSaver::KeepMemory(PlayerSave& save) { return Unsaved(save) && !Save(save); }

}  // namespace game
