#include "app/WindowSession.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/StartClock.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace app {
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

WindowSession::WindowSession(const AppOptions& options, Platform platform, std::function<bool(long)> limitReached)
    : options_(options), platform_(platform), limitReached_(std::move(limitReached)) {}

std::optional<int> WindowSession::Open() {
  shooting_ = !options_.screenshot.empty();
  if (shooting_) {
    std::string problem = ScreenshotTargetProblem(options_.screenshot);
    if (!problem.empty()) {
      std::cerr << "minibus: cannot write the screenshot " << options_.screenshot << ": " << problem << "\n";
      return 1;
    }
  }
  render::WindowOptions wo;
  // A screenshot is of a window of the asked size unless fullscreen is asked for outright.
  wo.fullscreen = options_.fullscreen || (!options_.windowed && !shooting_ && platform_.fullscreenByDefault);
  wo.width = options_.width;
  wo.height = options_.height;
  wo.iconFile = engine::Paths::ContentPath() + "/icons/minibus-128.png";
  wo.vsync = engine::PlayerPrefs::GetInt(kPrefVsync, 1) != 0;
  wo.fpsCap = platform_.frameCap ? std::max(0, engine::PlayerPrefs::GetInt(kPrefFpsCap, 60)) : 0;
  // Nobody is at the keyboard of a screenshot run: it must not wait for focus.
  pauseOnFocusLoss_ = !shooting_ && engine::PlayerPrefs::GetInt(kPrefPauseOnFocusLoss, 1) != 0;

  std::string error;
  if (!frontEnd_.Open(wo, &error)) {
    if (error.rfind(render::FrontEnd::kNoDisplay, 0) == 0)
      std::cerr << "minibus: " << error << ", so the game has no window to open.\n"
                << "  To play without a window (tests, servers): minibus --headless [--seconds N]\n"
                << "  For a window on a machine without a screen: xvfb-run -a minibus ...\n";
    else
      std::cerr << "minibus: cannot open a window (" << error << "). Try --headless.\n";
    return 1;
  }
  char line[96];
  std::snprintf(line, sizeof line, "window: open, GL and shaders ready %.3f s after start",
                engine::SecondsSinceProcessStart());
  engine::Log::Info(line);
  engine::Application::SetHeadless(false);
  audio_.Open();  // without a sound card the game plays on silently; Open has logged why
  return std::nullopt;
}

bool WindowSession::Step() {
  idle_ = false;
  if (engine::Application::quitRequested() || limitReached_(frames_)) return false;
  if (!frontEnd_.PumpEvents()) return false;
  // A game that lost the focus (or, in the page, whose tab is hidden) holds still and quiet until
  // it comes back. It still runs the frame in which that happened, so components hear of it.
  bool hold = (pauseOnFocusLoss_ && !frontEnd_.focused()) || (platform_.pauseWhenHidden && !frontEnd_.visible());
  if (hold && paused_) {
    if (frontEnd_.TakeExposed()) frontEnd_.Present();
    idle_ = true;
    return true;
  }
  if (paused_ && !hold) {
    frontEnd_.RestartClock();
    engine::Log::Info("window: game resumed");
  }
  if (hold && !paused_) engine::Log::Info(frontEnd_.visible() ? "window: focus lost, game paused" : "window: hidden, game paused");
  paused_ = hold;
  float dt = frontEnd_.FrameDelta();
  engine::World::Get().RunFrame(dt);
  paused_ ? audio_.Silence() : audio_.Update();
  frontEnd_.Render();
  stats_.Add(dt, frontEnd_.lastDrawCalls(), frontEnd_.lastSubmitMs());
  ++frames_;
  if (shooting_ && engine::Time::unscaledTimeAsDouble() + 1e-9 >= options_.afterSeconds) {
    TakeScreenshot();
    return false;
  }
  return true;
}

void WindowSession::TakeScreenshot() {
  std::string why;
  if (frontEnd_.Screenshot(options_.screenshot, &why)) {
    engine::Log::Info("screenshot written to " + options_.screenshot);
  } else {
    std::cerr << "minibus: cannot write the screenshot " << options_.screenshot << ": " << why << "\n";
    code_ = 1;
  }
  shot_ = true;
}

int WindowSession::Close() {
  // The game may quit (or the limits end it) before the time is up: the last frame is the picture.
  if (shooting_ && !shot_ && frontEnd_.isOpen()) TakeScreenshot();
  if (frontEnd_.glErrorSeen()) engine::Log::Error("render: the run saw OpenGL errors (the first is logged above)");
  engine::Log::Info("render: " + stats_.Summary());
  audio_.Close();
  frontEnd_.Close();
  return code_ != 0 ? code_ : engine::Application::exitCode();
}

}  // namespace app
