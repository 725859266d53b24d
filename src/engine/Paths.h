#pragma once
#include <string>

namespace engine {

// Where the game keeps its files. The data folder holds the save, the inbox and the error log; the
// config folder holds prefs; the state folder holds the engine log. All follow XDG unless a home is
// set (--home DIR or MINIBUS_HOME), which puts them under one folder: DIR/data, DIR/config, DIR/state.
class Paths {
 public:
  static void SetHome(const std::string& home);  // empty: back to XDG
  static const std::string& Home();              // empty when XDG is used

  static std::string PersistentDataPath();       // created on first use
  static std::string ConfigPath();
  static std::string StatePath();
  // Read-only designer data: --content, MINIBUS_CONTENT, the installed ../share/minibus beside the
  // program's folder, or else the source tree's content/.
  static void SetContentPath(const std::string& dir);
  static std::string ContentPath();
};

}  // namespace engine
