#include "app/GameHost.h"

#include <iostream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/data/PlayRun.h"
#include "game/online/ServerConfig.h"
#include "platform/browser/Browser.h"
#include "platform/device/DeviceId.h"
#include "scenes/Scenes.h"

namespace app {

int GameHost::Run() {
  if (auto code = Prepare()) return *code;
#ifdef __EMSCRIPTEN__
  if (!options_.headless) {
    RunInPage();
    return 0;
  }
#endif
  return Finish(options_.headless ? RunHeadless() : RunWindow());
}

std::optional<int> GameHost::Prepare() {
  if (!options_.home.empty()) engine::Paths::SetHome(options_.home);
  if (!options_.content.empty()) engine::Paths::SetContentPath(options_.content);
  if (options_.checkContent) return CheckContent();
  if (options_.headless && !options_.screenshot.empty()) {
    // A headless run draws nothing, so it cannot keep the promise of a picture.
    std::cerr << "minibus: --screenshot needs a window; run without --headless (under xvfb-run when there is no display)\n";
    return 2;
  }

  engine::Log::OpenFile(engine::Paths::StatePath());
  engine::Application::SetHeadless(options_.headless);
  engine::Application::SetUrlOpener([](const std::string& url) { platform::Browser::OpenURL(url); });
  engine::Application::SetDeviceIdProvider([] { return platform::DeviceId::Get(); });
  if (options_.accountServer) game::online::ServerConfig::SetAccountServer(*options_.accountServer);
  if (options_.emailIdServer) game::online::ServerConfig::SetEmailIdServer(*options_.emailIdServer);
  if (options_.signinSite) game::online::ServerConfig::SetSigninSite(*options_.signinSite);
  game::online::ServerConfig::SetAutopilot(options_.autopilot);
  game::PlayRun::SetAutopilot(options_.autopilot);
  game::PlayRun::SetStartRoute(options_.route);
  game::PlayRun::SetQuitAfterDrives(options_.quitAfterDrives);
  scenes::RegisterAll();

  std::string first = options_.scene.empty() ? scenes::kStartScene : options_.scene;
  if (!engine::SceneRegistry::Has(first)) {
    std::cerr << "minibus: no scene named '" << first << "'. Scenes:";
    for (auto& n : engine::SceneRegistry::Names()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  engine::World::Get().BuildSceneNow(first, engine::LoadSceneMode::Single);
  return std::nullopt;
}

int GameHost::Finish(int code) {
  engine::World::Get().Reset();
  engine::PlayerPrefs::Save();
  engine::Log::CloseFile();
  return code;
}

bool GameHost::LimitReached(long frames) const {
  if (options_.frames && frames >= *options_.frames) return true;
  if (options_.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options_.seconds) return true;
  return false;
}

int GameHost::RunHeadless() {
  auto& world = engine::World::Get();
  long frames = 0;
  if (!options_.frames && !options_.seconds)
    engine::Log::Info("headless run without --frames or --seconds: runs until the game quits");
  while (!engine::Application::quitRequested() && !LimitReached(frames)) {
    world.RunFrame(static_cast<float>(options_.fixedDt));
    ++frames;
  }
  return engine::Application::exitCode();
}

int GameHost::CheckContent() {
  std::vector<std::string> problems;
  bool ok = scenes::CheckContent(engine::Paths::ContentPath(), problems);
  for (auto& p : problems) std::cerr << p << "\n";
  if (ok) std::cout << "content OK: " << engine::Paths::ContentPath() << "\n";
  return ok ? 0 : 1;
}

}  // namespace app
