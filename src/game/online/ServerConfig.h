#pragma once
#include <string>
#include <vector>

namespace game::online {

// Where the game's servers are and how this run talks to them. The three base addresses come from
// the "servers" object of content/settings.json unless the command line set them; an empty address
// means that server is offline, and every request to it fails at once. Also holds the build's
// version code and platform id, which every body carries. What it holds belongs to the running
// world: set it after the world's reset, as the app does before its first scene.
class ServerConfig {
 public:
  static constexpr int kVersionCode = 326;
  static constexpr int kPlatformId = 1;

  static std::string AccountServer();
  static std::string EmailIdServer();
  static std::string SigninSite();
  // Set from the command line; wins over the settings file. A trailing "/" is dropped.
  static void SetAccountServer(const std::string& base);
  static void SetEmailIdServer(const std::string& base);
  static void SetSigninSite(const std::string& base);

  // Headless runs with nobody at the screen: the username scene presses start by itself.
  static bool Autopilot();
  static void SetAutopilot(bool on);

  // Reads content/settings.json again for the addresses the command line did not set. Called on
  // first use; a missing or broken file leaves those addresses empty (offline).
  static void LoadSettings();
  // Why content/settings.json could not be used, empty when it was (or is absent).
  static std::string SettingsProblem();
  // The problems of a settings.json text as far as the servers go: JSON, an object, and a
  // "servers" object of texts.
  static void CheckSettings(const std::string& text, std::vector<std::string>& problems);
  // Forgets everything (tests, a new home).
  static void Reset();
};

}  // namespace game::online
