#include <emscripten.h>

#include <memory>

#include "app/GameHost.h"
#include "app/PageBridge.h"
#include "app/WindowSession.h"

namespace app {
namespace {

// The page's run: it outlives GameHost::Run, which returns as soon as the browser has the loop.
struct PageRun {
  std::unique_ptr<WindowSession> session;
  PageBridge bridge;
  std::function<int(int)> finish;
};

}  // namespace

void GameHost::RunInPage() {
  auto* run = new PageRun;
  run->bridge.KeepFilesInStorage();
  WindowSession::Platform platform;
  platform.fullscreenByDefault = false;
  platform.pauseWhenHidden = true;
  platform.frameCap = false;
  run->session = std::make_unique<WindowSession>(options_, platform, [this](long frames) { return LimitReached(frames); });
  run->finish = [this](int code) { return Finish(code); };
  if (auto code = run->session->Open()) {
    run->bridge.Finished(run->finish(*code));
    delete run;
    return;
  }
  // The browser calls one frame per animation frame (0: its own rate), never blocking the page;
  // the fixed physics steps inside each frame are the engine's, as on the desktop.
  emscripten_set_main_loop_arg(
      [](void* arg) {
        auto* run = static_cast<PageRun*>(arg);
        if (run->session->Step()) {
          if (!run->session->idle()) run->bridge.Publish(run->session->frames());
          return;
        }
        emscripten_cancel_main_loop();
        int code = run->finish(run->session->Close());
        run->bridge.Finished(code);
        delete run;
      },
      run, 0, false);
}

}  // namespace app
