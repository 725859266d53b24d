// Fuzzes the nesting count that guards every JSON reader: on any text the JSON tree reader takes,
// the count must agree with the deepest container the parser opened, and the record reader never
// accepts a text that nests past the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <algorithm>

#include "engine/JsonDepth.h"
#include "game/data/FileFailure.h"
#include "game/data/Json.h"
#include "game/data/RecordJson.h"
#include "game/data/save/GameData.h"

namespace {

// Deepest container the JSON parser itself opens while reading `text` (a member named twice drops
// its first value from the tree, so the finished tree can be shallower than the text); -1 when
// the parser refuses the text.
int ParsedDepth(const std::string& text) {
  int deepest = 0;
  auto seen = [&deepest](int depth, game::JsonIn::parse_event_t event, game::JsonIn&) {
    if (event == game::JsonIn::parse_event_t::object_start || event == game::JsonIn::parse_event_t::array_start)
      deepest = std::max(deepest, depth + 1);
    return true;
  };
  game::JsonIn tree = game::JsonIn::parse(text, seen, false);
  return tree.is_discarded() ? -1 : deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  int limit = data[0] % 8;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int depth = ParsedDepth(text);
  if (depth >= 0 && engine::JsonDepth::Within(text, limit) != (depth <= limit)) std::abort();

  bool within = engine::JsonDepth::Within(text);
  try {
    game::RecordJson::Read<game::GameData>(text);
    if (!within) std::abort();
  } catch (const game::FormatFailure&) {
  }
  return 0;
}
