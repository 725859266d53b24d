/*
 * Translates between layer names, layer numbers and bit masks using one fixed table, where an
 * entry's position is its layer number. NameToLayer searches the table, LayerToName indexes it,
 * and GetMask builds on NameToLayer. Nothing here changes at run time, so there is no order of
 * calls to keep.
 */
#include "physics/LayerMask.h"

#include <array>

namespace physics {
namespace {
// Position matters: "Road" has eight entries before it, so it is layer 8 and has to agree with
// LayerMask::Road. Inserting or removing an entry would shift every later layer, so a new name
// should take the place of a blank one.
constexpr std::array<std::string_view, LayerMask::Count> kNames = {"Default",
                                                                   "TransparentFX",
                                                                   "Ignore Raycast",
                                                                   "",
                                                                   "Water",
                                                                   "UI",
                                                                   "",
                                                                   "",
                                                                   "Road",
                                                                   "Ground",
                                                                   "CityCollider",
                                                                   "Building",
                                                                   "Passenger",
                                                                   "Player",
                                                                   "Traffic",
                                                                   "ViewBlocker",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   "",
                                                                   ""};
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as blanks, so without this test an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Count; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return i;
  // The match is exact, including case: "road" ends up here.
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  // Tested before the cast, which would turn a negative layer into a huge index.
  if (layer < 0 || layer >= Count) return {};
  return std::string(kNames[static_cast<size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // {"Road", "Ground"} gives 1 << 8 | 1 << 9 = 768. Unknown names return -1 and must be skipped,
  // since a negative shift is undefined. The mask is unsigned so that layer 31 can use the top
  // bit.
  for (std::string_view n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

}  // namespace physics
