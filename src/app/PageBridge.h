#pragma once
#include <string>

namespace app {

// What the game and the web page tell each other (browser build only). The page's script
// (web/page.js) mounts the home folders on IndexedDB and reads them in before main; the game asks
// it here to write them out after every file change, and reports its state to `window.minibus`
// (scene, scenes, frames, drivesFinished, ...) each frame for the player's page and for tests.
class PageBridge {
 public:
  // Has every later file change written out to the browser's storage.
  void KeepFilesInStorage();
  // Called after each drawn frame.
  void Publish(long frames);
  // Called once when the game has stopped (it quit, or a limit ended it): a last write of the
  // files, the exit code to the page, and the page told that the game is over.
  void Finished(int exitCode);

 private:
  std::string lastScenes_;
  int lastDrives_ = -1;
};

}  // namespace app
