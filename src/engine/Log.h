#pragma once
#include <string>
#include <string_view>

namespace engine {

// The engine log: stderr plus a rotating minibus.log in the state folder. Game code writes its own
// ErrorLog.log elsewhere; this one is for the engine and the adapters. Never pass secrets here.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };

  static void Info(std::string_view text) { Write(Level::Info, text); }
  static void Warning(std::string_view text) { Write(Level::Warning, text); }
  static void Error(std::string_view text) { Write(Level::Error, text); }
  static void Debug(std::string_view text) { Write(Level::Debug, text); }
  static void Write(Level level, std::string_view text);

  // Opens <folder>/minibus.log, which moves to minibus.log.1 whenever it passes 1 MiB (at open and
  // while running), so the two stay bounded. Without it, stderr only.
  static void OpenFile(const std::string& folder);
  static void CloseFile();
  // Headless tests keep stderr quiet below this level.
  static void SetStderrLevel(Level level);
  // Lines written since start (or since ClearCapture), for tests that check what was logged.
  static void SetCapture(bool on);
  static std::string Captured();
  static void ClearCapture();
};

}  // namespace engine
