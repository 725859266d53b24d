#pragma once
#include <string>

namespace app {

// What `minibus --help` says after the options: the scenes --scene takes (read from the content
// folder in use: `contentOverride` when given, as --content), the environment variables the game
// reads and where its files live.
std::string HelpFooter(const std::string& contentOverride);

// The one-line usage shown with a command-line mistake.
inline constexpr const char* kUsageLine =
    "Usage: minibus [--headless] [--windowed | --fullscreen] [--home DIR] [--content DIR] [--scene NAME] [OPTIONS]";

}  // namespace app
