#pragma once
#include <optional>

#include "app/AppOptions.h"
#include "engine/HomeLock.h"

namespace app {

// Wires the layers together for one run of the program: paths, logs, content, scenes, the
// platform adapters, and then the frame loop (headless at a fixed step, or the window's).
//
// In the browser the frame loop belongs to the page: Run starts it and returns at once, and the
// host (which must then outlive main) finishes the run when the loop ends.
class GameHost {
 public:
  explicit GameHost(AppOptions options) : options_(std::move(options)) {}
  int Run();

 private:
  // Everything before the first frame; an exit code when the run ends before it starts.
  std::optional<int> Prepare();
  // Everything after the last frame: the world torn down, prefs and logs written.
  int Finish(int code);
  int CheckContent();
  int CheckLayout();
  int RunHeadless();
  int RunWindow();
  void RunInPage();
  bool LimitReached(long frames) const;
  // False (with the message printed) when another copy of the game plays on this home.
  bool LockHome();
  AppOptions options_;
  engine::HomeLock homeLock_;
};

}  // namespace app
