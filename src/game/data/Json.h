#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// The game's JSON value: members keep their insertion order (records are written in declared
// order) and numbers are 32-bit floats, so 0.4f prints as 0.4 rather than 0.4000000059604645.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

}  // namespace game
