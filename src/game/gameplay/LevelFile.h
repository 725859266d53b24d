#pragma once
#include <string>
#include <vector>

#include "game/gameplay/LevelData.h"

namespace game {

struct Route;

// Reads and checks level files (content/levels/<name>.json). Problems are "line: message"
// texts, so the content check can put the file name in front.
class LevelFile {
 public:
  // Everything that reads goes into `out`; every problem is appended. True when there were none.
  static bool Parse(const std::string& text, LevelData& out, std::vector<std::string>& problems);
  // The rules beyond reading, against the catalog route that names the level.
  static void CrossCheck(const LevelData& level, const Route& route, std::vector<std::string>& problems);
  // A level with a finish line must pay its target: the riders that drop-off zones ask off, on the
  // largest fares, must reach it, and on the smallest fares they must still bring a margin above it.
  static void CheckFinishable(const LevelData& level, std::vector<std::string>& problems);
  // Checks the level of every route of a content folder's catalog; "file:line: message" each.
  static bool CheckContent(const std::string& contentDir, std::vector<std::string>& problems);
};

}  // namespace game
