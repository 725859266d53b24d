#include "app/PageBridge.h"

#include <emscripten.h>

#include "engine/AtomicFile.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "game/data/PlayRun.h"

namespace app {

void PageBridge::KeepFilesInStorage() {
  engine::AtomicFile::SetChangeListener([] { EM_ASM({ if (Module.minibusPage) Module.minibusPage.filesChanged(); }); });
}

void PageBridge::Publish(long frames) {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const std::string& name = scene ? scene->name() : lastScene_;
  int drives = game::PlayRun::DrivesEnded();
  // The strings cross only when they change; the frame count is a plain number.
  if (name != lastScene_ || drives != lastDrives_) {
    lastScene_ = name;
    lastDrives_ = drives;
    EM_ASM({ Module.minibusPage && Module.minibusPage.state(UTF8ToString($0), $1, $2); }, name.c_str(), drives,
           game::PlayRun::DrivesSucceeded());
  }
  EM_ASM({ Module.minibusPage && Module.minibusPage.frame($0); }, static_cast<double>(frames));
}

void PageBridge::Finished(int exitCode) {
  EM_ASM({ Module.minibusPage && Module.minibusPage.finished($0); }, exitCode);
}

}  // namespace app
