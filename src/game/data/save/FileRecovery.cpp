/*
 * Tidies both folders first and then recovers the identifier, without opening a save here itself.
 */
#include "game/data/save/FileRecovery.h"

#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "game/data/save/Identifiers.h"

namespace game {

void FileRecovery::AtStart() {
  for (const std::string& folder : {engine::Paths::PersistentDataPath(), engine::Paths::ConfigPath()}) {
    int removed = engine::AtomicFile::RemoveStaleTemps(folder);
    // Silent when nothing was left behind, so a line in the log means an interrupted write.
    if (removed > 0)
      engine::Log::Info("removed " + std::to_string(removed) + " unfinished temporary file(s) in " + folder);
  }
  Identifiers::Recover();
}

}  // namespace game
