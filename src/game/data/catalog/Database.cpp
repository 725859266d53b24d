#include "game/data/catalog/Database.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace game {

void Database::Awake() {
  context().Get<engine::Ref<Database>>() = this;
  engine::DontDestroyOnLoad(gameObject());
  try {
    LoadFile(engine::Paths::ContentPath() + "/catalog.json");
  } catch (const std::runtime_error& e) {
    // The content is checked in CI (--check-content); here the game keeps what did load, and the
    // lobby shows the player why it is empty.
    engine::Log::Error(std::string("catalog: ") + e.what());
    loadProblem_ = e.what();
  }
}

void Database::OnDestroy() {
  auto& live = context().Get<engine::Ref<Database>>();
  if (live.get() == this) live.reset();
}

}  // namespace game
