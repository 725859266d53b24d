#pragma once
#include <functional>
#include <string>

namespace engine {

// The running program as the game sees it: quitting, links, the screen-awake wish, focus and the
// device identifier. The platform layer installs the real link opener and device id.
class Application {
 public:
  static void Quit(int exitCode = 0);
  static bool quitRequested();
  static int exitCode();
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(std::function<void(const std::string&)> opener);
  static const std::string& lastOpenedUrl();  // for tests and logs
  static void SetKeepScreenAwake(bool on);
  static bool keepScreenAwake();
  static bool isFocused();
  // The front end reports focus changes; components get OnApplicationFocus in the next frame.
  static void SetFocus(bool focused);
  static std::string deviceUniqueIdentifier();
  static void SetDeviceIdProvider(std::function<std::string()> provider);
  static bool isHeadless();
  static void SetHeadless(bool headless);
  static const std::string& version();
  static void Reset();
};

}  // namespace engine
