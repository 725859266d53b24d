#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything the command line can say, parsed once at start-up.
struct AppOptions {
  bool headless = false;
  bool windowed = false;
  bool fullscreen = false;
  std::string home;
  std::string content;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::string scene;
  double fixedDt = 1.0 / 60.0;
  bool checkContent = false;
  // --check-layout, with the screen sizes to check ("1024x768"); none given: the default list.
  bool checkLayout = false;
  std::vector<std::string> layoutSizes;
  int width = 1280;
  int height = 720;
  // Server base addresses; unset means "as content/settings.json says", empty means offline.
  std::optional<std::string> accountServer;
  std::optional<std::string> emailIdServer;
  std::optional<std::string> signinSite;
  bool autopilot = false;
  int route = 0;
  int quitAfterDrives = 0;
  // Window runs: write a PNG of what the player sees after this many seconds, then quit.
  std::string screenshot;
  double afterSeconds = 3.0;
};

// Parses argv; returns an exit code when the program should stop at once (help, version, errors).
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace app
