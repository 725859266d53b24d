#include "platform/browser/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {

std::mutex commandMutex;
std::string openCommand = "xdg-open";

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t length = std::strlen(prefix);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i) {
    // Only the text is folded, so the prefix must be given in lower case.
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Scheme and host only: the path and query of a link may carry the player's identifiers.
std::string HostForLog(const std::string& url) {
  const size_t start = url.find("://");
  if (start == std::string::npos) return "?";
  std::string rest = url.substr(start + 3);
  // The host part ends at the first of these characters; with none, npos makes substr keep the
  // whole rest.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  // A user name and password may stand before the "@", so they are cut off too.
  if (const size_t at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
  return url.substr(0, start) + "://" + rest;
}

// A readable scheme for the refusal message, without echoing the rest of the link.
std::string SchemeForLog(const std::string& url) {
  const size_t colon = url.find(':');
  // A colon found late in the text is probably not the end of a scheme, so at most 16 characters
  // are ever echoed.
  if (colon == std::string::npos || colon == 0 || colon > 16) return "none";
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "none";
  }
  return url.substr(0, colon);
}

}  // namespace

void Browser::SetOpenCommand(std::string program) {
  std::lock_guard lock(commandMutex);
  openCommand = std::move(program);
}

std::string Browser::OpenCommand() {
  std::lock_guard lock(commandMutex);
  return openCommand;
}

bool Browser::IsWebLink(const std::string& url) {
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  // The size test comes first, so the index is in range; a link with nothing between scheme and
  // path has no host.
  if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
      url[hostStart] == '#') {
    return false;
  }
  for (const char c : url) {
    // Without the cast, UTF-8 bytes would be negative where char is signed, and be refused as
    // control bytes.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  return true;
}

bool Browser::OpenURL(const std::string& url) {
  if (!IsWebLink(url)) {
    engine::Log::Warning("Browser: refused to open a link with scheme '" + SchemeForLog(url) +
                         "'; only well-formed http and https links are opened");
    return false;
  }
#ifdef __EMSCRIPTEN__
  // In the page the link opens in a new tab, with no way back to the game's page from there.
  // (With noopener the browser tells nothing back, not even whether a pop-up blocker refused it.)
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
  engine::Log::Info("Browser: opening " + HostForLog(url) + " in a new tab");
  return true;
#else
  const std::string program = OpenCommand();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with default signal handling and an empty mask, whatever the game set up.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                             nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) {
    engine::Log::Warning("Browser: could not start " + program + ": " + std::strerror(error));
    return false;
  }
  engine::Log::Info("Browser: opening " + HostForLog(url));
  // Some openers stay until the browser exits; reap it off the main thread so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace platform
