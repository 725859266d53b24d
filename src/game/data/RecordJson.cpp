#include "game/data/RecordJson.h"

namespace game {

Json RecordJson::Parse(std::string_view text) {
  size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return nullptr;
  // Saves written by other tools may start with a UTF-8 byte-order mark.
  if (text.substr(start, 3) == "\xEF\xBB\xBF") text.remove_prefix(start + 3);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw FormatFailure(std::string("not valid JSON: ") + e.what());
  }
}

}  // namespace game
