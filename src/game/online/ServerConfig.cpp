/*
 * Keeps the base addresses of three servers, plus the autopilot switch, in one State held by the
 * running world's context. The address getters load settings.json on first use, while the setters
 * store a value and mark it as coming from the command line. That mark is what makes a later load
 * pass the address by, so setters and loading may come in either order. Reset drops the whole
 * State, marks included.
 */
#include "game/online/ServerConfig.h"

#include <cstdio>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "game/data/Json.h"
#include "game/data/RecordJson.h"
#include "platform/http/PlainHttpRule.h"

namespace game::online {
namespace {

struct Address {
  std::string value;
  bool fromCommandLine = false;
};

struct State {
  bool loaded = false;
  Address account;
  Address emailId;
  Address signin;
  bool autopilot = false;
  std::string problem;  // why settings.json was not used
};

// The running world's addresses, held in its context: a world reset (a new run, the next test)
// reads the settings file again and keeps no command-line address of the last one.
State& S() { return engine::World::Get().context().Get<State>(); }

// Strips slashes and spaces from the end only, so "host/ /" becomes "host" and "/" becomes empty,
// which means offline.
std::string Trimmed(std::string base) {
  while (!base.empty() && (base.back() == '/' || base.back() == ' ')) base.pop_back();
  return base;
}

// Said once, where the address is set, so a player sees why every request to it will fail.
std::string Checked(const char* which, std::string base) {
  // Only logs: a refused address is still returned and stored.
  if (auto refusal = platform::PlainHttpRule::Refusal(base))
    engine::Log::Warning(std::string(which) + " address refused: " + *refusal);
  return base;
}

// A file that cannot be opened gives the same empty text as an empty file, and LoadSettings treats
// both as no settings rather than as a problem.
std::string ReadSettingsFile() {
  std::string path = engine::Paths::ContentPath() + "/settings.json";
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// A missing key or a value that is not a text leaves the address as it was.
void Take(const JsonIn& servers, const char* key, Address& into) {
  if (into.fromCommandLine) return;
  auto it = servers.find(key);
  if (it != servers.end() && it->is_string()) into.value = Checked(key, Trimmed(it->get<std::string>()));
}

void EnsureLoaded() {
  if (!S().loaded) ServerConfig::LoadSettings();
}

}  // namespace

// Appends to problems without clearing it. A fault in the outer structure ends the check, but each
// address of a wrong type gets its own entry. A missing "servers" object is accepted.
void ServerConfig::CheckSettings(const std::string& text, std::vector<std::string>& problems) {
  JsonIn root;
  try {
    root = RecordJson::Parse(text);
  } catch (const FileFailure& e) {
    problems.push_back(e.what());
    return;
  }
  if (!root.is_object()) {
    problems.push_back("settings.json is not a JSON object");
    return;
  }
  auto servers = root.find("servers");
  if (servers == root.end()) return;
  if (!servers->is_object()) {
    problems.push_back("servers: expected an object");
    return;
  }
  for (const char* key : {"accountServer", "emailIdServer", "signinSite"}) {
    auto it = servers->find(key);
    if (it != servers->end() && !it->is_string()) problems.push_back(std::string("servers.") + key + ": expected a text");
  }
}

void ServerConfig::LoadSettings() {
  // Set before reading, so a missing or broken file is not tried again by every getter.
  S().loaded = true;
  S().problem.clear();
  std::string text = ReadSettingsFile();
  if (text.empty()) return;
  std::vector<std::string> problems;
  CheckSettings(text, problems);
  // Problems do not stop the load: if accountServer is a number, the other two addresses are still
  // taken below. Only the first problem is kept for SettingsProblem.
  if (!problems.empty()) {
    S().problem = "settings.json: " + problems.front();
    engine::Log::Error(S().problem + "; what cannot be read stays offline");
  }
  try {
    JsonIn root = RecordJson::Parse(text);
    if (!root.is_object()) return;
    auto servers = root.find("servers");
    if (servers == root.end() || !servers->is_object()) return;
    Take(*servers, "accountServer", S().account);
    Take(*servers, "emailIdServer", S().emailId);
    Take(*servers, "signinSite", S().signin);
  } catch (const FileFailure&) {
    // Reported above.
  }
}

std::string ServerConfig::SettingsProblem() {
  EnsureLoaded();
  return S().problem;
}

std::string ServerConfig::AccountServer() {
  EnsureLoaded();
  return S().account.value;
}
std::string ServerConfig::EmailIdServer() {
  EnsureLoaded();
  return S().emailId.value;
}
std::string ServerConfig::SigninSite() {
  EnsureLoaded();
  return S().signin.value;
}

void ServerConfig::SetAccountServer(const std::string& base) {
  S().account = {Checked("account server", Trimmed(base)), true};
}
void ServerConfig::SetEmailIdServer(const std::string& base) {
  S().emailId = {Checked("email-ID server", Trimmed(base)), true};
}
void ServerConfig::SetSigninSite(const std::string& base) { S().signin = {Trimmed(base), true}; }

bool ServerConfig::Autopilot() { return S().autopilot; }
void ServerConfig::SetAutopilot(bool on) { S().autopilot = on; }

// Also clears the loaded mark, so the next address getter reads the file again.
void ServerConfig::Reset() { S() = State{}; }

}  // namespace game::online
