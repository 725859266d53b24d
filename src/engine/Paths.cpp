/*
 * Works out the folders for data, config, state and content. The first three come from the home
 * override when one is set, otherwise from XDG variables, and are created on each request. Content
 * is looked up separately and never created.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {
std::string home;
std::string content;

std::string Xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  // An empty variable counts as unset. With XDG_DATA_HOME=/d the data folder is /d/minibus;
  // without it and with HOME=/h it is /h/.local/share/minibus.
  if (v && *v) return std::string(v) + "/minibus";
  const char* h = std::getenv("HOME");
  return std::string(h && *h ? h : ".") + "/" + fallback + "/minibus";
}

std::string Ensure(std::string dir) {
  std::error_code ec;
  // A failure is dropped here, so callers get the path even when the folder could not be made.
  std::filesystem::create_directories(dir, ec);
  return dir;
}

// The content an installed game ships with: PREFIX/share/minibus beside PREFIX/bin/minibus. Asked
// afresh each time (it is read a few times per run), so nothing about the program is kept here.
std::string InstalledContent() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "";
  // Two steps up from the program: /opt/g/bin/minibus leads to /opt/g/share/minibus.
  std::filesystem::path dir = exe.parent_path().parent_path() / "share" / "minibus";
  return std::filesystem::is_directory(dir, ec) ? dir.string() : "";
}

bool homeFromEnvChecked = false;
void CheckEnvHome() {
  if (homeFromEnvChecked) return;
  homeFromEnvChecked = true;
  const char* h = std::getenv("MINIBUS_HOME");
  if (home.empty() && h && *h) home = h;
}
}  // namespace

void Paths::SetHome(const std::string& dir) {
  // Marks the environment as already checked, so SetHome("") really returns to XDG even when
  // MINIBUS_HOME is set.
  homeFromEnvChecked = true;
  home = dir;
}
const std::string& Paths::Home() {
  CheckEnvHome();
  return home;
}

std::string Paths::PersistentDataPath() {
  CheckEnvHome();
  return Ensure(home.empty() ? Xdg("XDG_DATA_HOME", ".local/share") : home + "/data");
}
std::string Paths::ConfigPath() {
  CheckEnvHome();
  return Ensure(home.empty() ? Xdg("XDG_CONFIG_HOME", ".config") : home + "/config");
}
std::string Paths::StatePath() {
  CheckEnvHome();
  return Ensure(home.empty() ? Xdg("XDG_STATE_HOME", ".local/state") : home + "/state");
}

void Paths::SetContentPath(const std::string& dir) { content = dir; }
std::string Paths::ContentPath() {
  if (!content.empty()) return content;
  const char* c = std::getenv("MINIBUS_CONTENT");
  if (c && *c) return c;
  std::string installed = InstalledContent();
  // The last resort is a path fixed at build time.
  return installed.empty() ? MINIBUS_CONTENT_DIR : installed;
}

}  // namespace engine
