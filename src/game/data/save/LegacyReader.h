#pragma once
#include <string_view>

#include "game/data/Json.h"
#include "game/data/save/CustomData.h"
#include "game/data/save/User.h"

namespace game {

// Reads the earlier version's binary files (.NET BinaryFormatter, MS-NRBF) holding one User or
// one CustomData. Only what those two records need is understood; members are found by name, so
// their order in the file does not matter. The input is distrusted: every length and count is
// checked against the bytes that remain and a fixed budget, so a truncated or hostile file is a
// FormatFailure in bounded time and memory.
class LegacyReader {
 public:
  static constexpr size_t kMaxFileBytes = 1 << 20;

  static User ReadUser(std::string_view bytes);
  static CustomData ReadCustomData(std::string_view bytes);
  // Either record as JSON with its own member names, preceded by "class": "User" or "CustomData".
  static Json Dump(std::string_view bytes);
};

}  // namespace game
