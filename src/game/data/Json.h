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

// What incoming JSON is read into: numbers as doubles, so any value a sender may write (1e39, a
// 20-digit integer) reads and is then brought into the record's own 32-bit range.
using JsonIn = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                    std::uint64_t, double>;

}  // namespace game
