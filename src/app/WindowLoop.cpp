#include <iostream>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/World.h"

#ifdef MINIBUS_WITH_WINDOW
#include <unistd.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "render/FrameStats.h"
#include "render/FrontEnd.h"
#include "render/audio/AudioOutput.h"
#endif

namespace app {

#ifdef MINIBUS_WITH_WINDOW
namespace {

// Window preferences the player (or a config file) may set; the game's own settings window does not
// show them. A frame cap of 0 leaves the pace to vsync alone.
constexpr const char* kPrefVsync = "Window.VSync";
constexpr const char* kPrefFpsCap = "Window.FpsCap";
constexpr const char* kPrefPauseOnFocusLoss = "Window.PauseOnFocusLoss";

// Says why a screenshot could not be written to `file`, before a whole scene is run for nothing;
// empty when it looks writable.
std::string ScreenshotTargetProblem(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path path(file);
  if (fs::is_directory(path, ec)) return "it is a folder";
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
  if (access(folder.c_str(), W_OK) != 0) return "the folder " + folder.string() + " is not writable";
  return "";
}

}  // namespace
#endif

int GameHost::RunWindow() {
#ifdef MINIBUS_WITH_WINDOW
  const bool shooting = !options_.screenshot.empty();
  if (shooting) {
    std::string problem = ScreenshotTargetProblem(options_.screenshot);
    if (!problem.empty()) {
      std::cerr << "minibus: cannot write the screenshot " << options_.screenshot << ": " << problem << "\n";
      return 1;
    }
  }
  render::WindowOptions wo;
  // A screenshot is of a window of the asked size unless fullscreen is asked for outright.
  wo.fullscreen = options_.fullscreen || (!options_.windowed && !shooting);
  wo.width = options_.width;
  wo.height = options_.height;
  wo.iconFile = engine::Paths::ContentPath() + "/icons/minibus-128.png";
  wo.vsync = engine::PlayerPrefs::GetInt(kPrefVsync, 1) != 0;
  wo.fpsCap = std::max(0, engine::PlayerPrefs::GetInt(kPrefFpsCap, 60));
  // Nobody is at the keyboard of a screenshot run: it must not wait for focus.
  const bool pauseOnFocusLoss = !shooting && engine::PlayerPrefs::GetInt(kPrefPauseOnFocusLoss, 1) != 0;

  render::FrontEnd frontEnd;
  std::string error;
  if (!frontEnd.Open(wo, &error)) {
    if (error.rfind(render::FrontEnd::kNoDisplay, 0) == 0)
      std::cerr << "minibus: " << error << ", so the game has no window to open.\n"
                << "  To play without a window (tests, servers): minibus --headless [--seconds N]\n"
                << "  For a window on a machine without a screen: xvfb-run -a minibus ...\n";
    else
      std::cerr << "minibus: cannot open a window (" << error << "). Try --headless.\n";
    return 1;
  }
  engine::Application::SetHeadless(false);
  render::AudioOutput audio;
  audio.Open();  // without a sound card the game plays on silently; Open has logged why

  auto& world = engine::World::Get();
  render::FrameStats stats;
  long frames = 0;
  bool paused = false;
  bool shot = false;
  int code = 0;
  auto takeScreenshot = [&] {
    std::string why;
    if (frontEnd.Screenshot(options_.screenshot, &why)) {
      engine::Log::Info("screenshot written to " + options_.screenshot);
    } else {
      std::cerr << "minibus: cannot write the screenshot " << options_.screenshot << ": " << why << "\n";
      code = 1;
    }
    shot = true;
  };
  while (!engine::Application::quitRequested() && !LimitReached(frames)) {
    if (!frontEnd.PumpEvents()) break;
    // A game that lost the focus holds still (and quiet) until it comes back. It still runs the
    // frame in which focus went, so components hear of it.
    bool hold = pauseOnFocusLoss && !frontEnd.focused();
    if (hold && paused) {
      if (frontEnd.TakeExposed()) frontEnd.Present();
      frontEnd.WaitForEvents(100);
      continue;
    }
    if (paused && !hold) {
      frontEnd.RestartClock();
      engine::Log::Info("window: focus back, game resumed");
    }
    paused = hold;
    if (paused) engine::Log::Info("window: focus lost, game paused");
    float dt = frontEnd.FrameDelta();
    world.RunFrame(dt);
    paused ? audio.Silence() : audio.Update();
    frontEnd.Render();
    stats.Add(dt, frontEnd.lastDrawCalls(), frontEnd.lastSubmitMs());
    ++frames;
    if (shooting && engine::Time::unscaledTimeAsDouble() + 1e-9 >= options_.afterSeconds) {
      takeScreenshot();
      break;
    }
  }
  // The game may quit (or the limits end it) before the time is up: the last frame is the picture.
  if (shooting && !shot) takeScreenshot();
  if (frontEnd.glErrorSeen()) engine::Log::Error("render: the run saw OpenGL errors (the first is logged above)");
  engine::Log::Info("render: " + stats.Summary());
  audio.Close();
  frontEnd.Close();
  return code != 0 ? code : engine::Application::exitCode();
#else
  std::cerr << "minibus: this build has no window support; run with --headless\n";
  return 2;
#endif
}

}  // namespace app
