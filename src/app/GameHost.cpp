#include "app/GameHost.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "app/ContentGate.h"
#include "app/LayoutCheck.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/StartClock.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/data/PlayRun.h"
#include "game/data/save/FileRecovery.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "platform/browser/Browser.h"
#include "platform/device/DeviceId.h"
#include "scenes/Scenes.h"
#include "scenes/ShownTexts.h"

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
  if (std::string problem = ContentGate::Problem(engine::Paths::ContentPath()); !problem.empty()) {
    std::cerr << "minibus: " << problem << "\n";
    return 1;
  }
  if (options_.checkLayout) return CheckLayout();
  // Before any file of the home is opened: a second copy must leave the first one's files alone.
  if (!LockHome()) return 1;

  engine::Log::OpenFile(engine::Paths::StatePath());
  engine::Application::SetHeadless(options_.headless);
  engine::Application::SetUrlOpener([](const std::string& url) { platform::Browser::OpenURL(url); });
  engine::Application::SetDeviceIdProvider([] { return platform::DeviceId::Get(); });
  game::FileRecovery::AtStart();
  if (options_.accountServer) game::online::ServerConfig::SetAccountServer(*options_.accountServer);
  if (options_.emailIdServer) game::online::ServerConfig::SetEmailIdServer(*options_.emailIdServer);
  if (options_.signinSite) game::online::ServerConfig::SetSigninSite(*options_.signinSite);
  game::online::ServerConfig::SetAutopilot(options_.autopilot);
  game::PlayRun& run = game::PlayRun::In(engine::World::Get().context());
  run.SetAutopilot(options_.autopilot);
  run.SetStartRoute(options_.route);
  run.SetQuitAfterDrives(options_.quitAfterDrives);
  scenes::RegisterAll();

  std::string first = options_.scene.empty() ? scenes::kStartScene : options_.scene;
  if (!engine::SceneRegistry::Has(first)) {
    std::cerr << "minibus: no scene named '" << first << "'. Scenes:";
    for (auto& n : engine::SceneRegistry::Names()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  engine::World::Get().BuildSceneNow(first, engine::LoadSceneMode::Single);
  // Where a start's time goes: the first frame's own lines follow from the front end.
  char line[120];
  std::snprintf(line, sizeof line, "start: scene %s built %.3f s after start", first.c_str(),
                engine::SecondsSinceProcessStart());
  engine::Log::Info(line);
  return std::nullopt;
}

int GameHost::Finish(int code) {
  engine::World::Get().Reset();
  engine::PlayerPrefs::Save();
  engine::Log::CloseFile();
  return code;
}

bool GameHost::LockHome() {
  std::string folder = engine::Paths::PersistentDataPath();
  std::string error;
  switch (homeLock_.Acquire(folder, &error)) {
    case engine::HomeLock::Result::Held: return true;
    case engine::HomeLock::Result::InUse:
      std::cerr << "minibus: this profile (" << folder
                << ") is in use by another copy of the game. Close that copy first, or start this one with"
                   " --home DIR to play on another profile.\n";
      return false;
    case engine::HomeLock::Result::Unavailable:
      // A folder we cannot even open a file in cannot be written over by anyone; play on.
      std::cerr << "minibus: cannot lock the profile (" << error << "); playing on without the lock\n";
      return true;
  }
  return true;
}

bool GameHost::LimitReached(long frames) const {
  // Counts finished frames: a limit of 3 runs three, a limit of 0 runs none.
  if (options_.frames && frames >= *options_.frames) return true;
  // A clock summed from steps can land a hair short, so 1.9999999995 counts as 2 seconds instead
  // of costing another frame.
  if (options_.seconds && engine::Time::unscaledTimeAsDouble() + 1e-9 >= *options_.seconds) return true;
  return false;
}

int GameHost::RunHeadless() {
  auto& world = engine::World::Get();
  long frames = 0;
  if (!options_.frames && !options_.seconds)
    engine::Log::Info("headless run without --frames or --seconds: runs until the game quits");
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(options_.fixedDt));
  auto frameStart = std::chrono::steady_clock::now();
  while (!engine::Application::quitRequested() && !LimitReached(frames)) {
    // Frames run as fast as the CPU allows, except while the game waits for a server: then each
    // one takes at least its step of wall time, so time-outs, the start-up's waits and the answers
    // line up as they do for a player, and a run against a server does the same every time.
    if (game::online::ServerRequest::InFlight() > 0) std::this_thread::sleep_until(frameStart + step);
    frameStart = std::chrono::steady_clock::now();
    world.RunFrame(static_cast<float>(options_.fixedDt));
    ++frames;
  }
  return engine::Application::exitCode();
}

int GameHost::CheckLayout() {
  // The option given alone leaves one empty value behind.
  std::vector<std::string> asked;
  for (const std::string& text : options_.layoutSizes)
    if (!text.empty()) asked.push_back(text);
  std::vector<glm::ivec2> sizes;
  for (const std::string& text : asked.empty() ? LayoutCheck::DefaultSizes() : asked) {
    glm::ivec2 size;
    if (LayoutCheck::ParseSize(text, size)) sizes.push_back(size);
  }
  return LayoutCheck(std::move(sizes)).Run();
}

int GameHost::CheckContent() {
  std::vector<std::string> problems;
  bool ok = scenes::CheckContent(engine::Paths::ContentPath(), problems);
  // The texts the player sees, from the built windows; only with content that loads at all.
  if (ok) ok = scenes::CheckShownTexts(problems);
  for (auto& p : problems) std::cerr << p << "\n";
  if (ok) std::cout << "content OK: " << engine::Paths::ContentPath() << "\n";
  return ok ? 0 : 1;
}

}  // namespace app
