#pragma once
#include <string>

namespace platform {

// Opens web links (sign-in pages, promotions) in the desktop's browser. Only http and https links
// are handed on, as a single argument to the opener program and never through a shell, because
// links can come from the server.
class Browser {
 public:
  // The opener program, looked up in PATH; "xdg-open" unless changed (tests use a script).
  static void SetOpenCommand(std::string program);
  static std::string OpenCommand();

  // True when the opener was started with the link; false when the link was refused or the opener
  // could not be started. Either way the reason is in the engine log. Returns without waiting for
  // the browser.
  static bool OpenURL(const std::string& url);

  // Whether OpenURL would hand this link on: http or https, a host, no spaces or control bytes.
  static bool IsWebLink(const std::string& url);
};

}  // namespace platform
