/*
 * Runs the desktop's windowed game from opening to exit code, or refuses with code 2 in a build
 * without window support.
 */
#include <iostream>

#include "app/GameHost.h"

#ifdef MINIBUS_WITH_WINDOW
#include "app/WindowSession.h"
#endif

namespace app {

int GameHost::RunWindow() {
#ifdef MINIBUS_WITH_WINDOW
  WindowSession session(options_, WindowSession::Platform{}, [this](long frames) { return LimitReached(frames); });
  if (auto code = session.Open()) return *code;
  while (session.Step()) {
    // A held step runs no game frame, so without this wait the loop would spin while paused.
    if (session.idle()) session.WaitForEvents(100);
  }
  return session.Close();
#else
  std::cerr << "minibus: this build has no window support; run with --headless\n";
  return 2;
#endif
}

}  // namespace app
