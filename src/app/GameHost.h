#pragma once
#include "app/AppOptions.h"
#include "engine/HomeLock.h"

namespace app {

// Wires the layers together for one run of the program: paths, logs, content, scenes, the
// platform adapters, and then the frame loop (headless at a fixed step, or the window's).
class GameHost {
 public:
  explicit GameHost(AppOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  int CheckContent();
  int RunHeadless();
  int RunWindow();
  bool LimitReached(long frames) const;
  // False (with the message printed) when another copy of the game plays on this home.
  bool LockHome();
  AppOptions options_;
  engine::HomeLock homeLock_;
};

}  // namespace app
