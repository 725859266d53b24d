/*
 * Holds the process-wide state behind the static Application calls. Quitting is a request that the
 * frame loops poll, and links and the device id go through callbacks installed at start-up, which
 * keeps platform code out of the engine.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {
namespace {
struct AppState {
  bool quit = false;
  int exitCode = 0;
  bool awake = false;
  bool focused = true;
  bool headless = true;
  std::string lastUrl;
  std::function<void(const std::string&)> opener;
  std::function<std::string()> deviceId;
};
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

// Nothing stops here: the current frame finishes and the loop sees the flag before the next. A
// later call replaces the exit code.
void Application::Quit(int exitCode) {
  S().quit = true;
  S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quit; }
int Application::exitCode() { return S().exitCode; }

void Application::OpenURL(const std::string& url) {
  // Recorded before the opener is looked up, so lastOpenedUrl answers even when none is installed.
  S().lastUrl = url;
  if (S().opener)
    S().opener(url);
  else
    Log::Info("no link opener installed; not opening a link");
}
void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { S().opener = std::move(opener); }
const std::string& Application::lastOpenedUrl() { return S().lastUrl; }

void Application::SetKeepScreenAwake(bool on) { S().awake = on; }
bool Application::keepScreenAwake() { return S().awake; }
bool Application::isFocused() { return S().focused; }
void Application::SetFocus(bool focused) { S().focused = focused; }

std::string Application::deviceUniqueIdentifier() { return S().deviceId ? S().deviceId() : "n/a"; }
void Application::SetDeviceIdProvider(std::function<std::string()> provider) { S().deviceId = std::move(provider); }

bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

const std::string& Application::version() {
  static const std::string v = MINIBUS_VERSION;
  return v;
}

void Application::Reset() {
  // The callbacks and the headless flag are wiring for the whole run, so they are copied out
  // before the assignment wipes them. A pending quit, its code and the last link are dropped.
  auto opener = S().opener;
  auto id = S().deviceId;
  bool headless = S().headless;
  S() = AppState{};
  S().opener = opener;
  S().deviceId = id;
  S().headless = headless;
}

}  // namespace engine
