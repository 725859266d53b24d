#include "app/PageBridge.h"

#include <emscripten.h>

#include "engine/AtomicFile.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/data/PlayRun.h"

namespace app {

void PageBridge::KeepFilesInStorage() {
  engine::AtomicFile::SetChangeListener([] { EM_ASM({ if (Module.minibusPage) Module.minibusPage.filesChanged(); }); });
}

void PageBridge::Publish(long frames) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  // The active scene first, then every other one loaded (a drive is its map and "Gameplay").
  std::string scenes = active ? active->name() : "";
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (scene && scene != active) scenes += "," + scene->name();
  }
  int drives = game::PlayRun::In(engine::World::Get().context()).DrivesEnded();
  // The strings cross only when they change; the frame count is a plain number.
  if (scenes != lastScenes_ || drives != lastDrives_) {
    lastScenes_ = scenes;
    lastDrives_ = drives;
    EM_ASM({ Module.minibusPage&& Module.minibusPage.state(UTF8ToString($0), $1, $2); }, scenes.c_str(), drives,
           game::PlayRun::In(engine::World::Get().context()).DrivesSucceeded());
  }
  EM_ASM({ Module.minibusPage && Module.minibusPage.frame($0); }, static_cast<double>(frames));
}

void PageBridge::Finished(int exitCode) {
  EM_ASM({ Module.minibusPage && Module.minibusPage.finished($0); }, exitCode);
}

}  // namespace app
