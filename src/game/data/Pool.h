#pragma once
#include <cstddef>
#include <string>

namespace game {

// The game's error log. The state that once lived here belongs to its owners now: a drive's to
// its scene's DriveSession, the lobby's choice to its LobbySession (reaching the drive as a
// DriveChoice with the scene load), the online flags to the context's OnlineState.
class Pool {
 public:
  static constexpr const char* kErrorLog = "ErrorLog.log";
  static constexpr size_t kErrorLogBytes = 256 * 1024;
  // Appends "\n" and the message to ErrorLog.log in the data folder. Never fails visibly. Past
  // kErrorLogBytes the file moves to ErrorLog.log.1 and a new one begins.
  static void LogError(const std::string& log);
};

}  // namespace game
