#include "game/data/RecordJson.h"

namespace game {

JsonIn RecordJson::Parse(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return nullptr;
  // Saves written by other tools may start with a UTF-8 byte-order mark.
  if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
  try {
    return JsonIn::parse(text.begin(), text.end());
  } catch (const JsonIn::exception& e) {
    // Syntax errors, and numbers beyond even double range (406).
    throw FormatFailure(std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace game
