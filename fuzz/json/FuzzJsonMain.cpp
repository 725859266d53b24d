// Fuzzes the nesting count that guards every JSON reader: on any text the JSON tree reader takes,
// the count must agree with the depth of the tree it built, and the record reader must refuse
// exactly the texts that nest past the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/JsonDepth.h"
#include "game/data/FileFailure.h"
#include "game/data/GameData.h"
#include "game/data/Json.h"
#include "game/data/RecordJson.h"

namespace {

// Depth of a parsed tree, without recursion.
int TreeDepth(const game::JsonIn& root) {
  int deepest = 0;
  std::vector<std::pair<const game::JsonIn*, int>> open{{&root, 0}};
  while (!open.empty()) {
    auto [value, depth] = open.back();
    open.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const auto& child : *value) open.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  int limit = data[0] % 8;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  game::JsonIn tree = game::JsonIn::parse(text, nullptr, false);
  if (!tree.is_discarded() && engine::JsonDepth::Within(text, limit) != (TreeDepth(tree) <= limit)) std::abort();

  bool within = engine::JsonDepth::Within(text);
  try {
    game::RecordJson::Read<game::GameData>(text);
    if (!within) std::abort();
  } catch (const game::FormatFailure&) {
  }
  return 0;
}
