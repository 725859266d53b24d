#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace physics {

// Named layers and bit masks over them. A game object's `layer` picks one of 32 layers; ray casts
// take a mask of the layers they may hit, and the layer collision matrix (Physics) decides which
// layers touch at all. The numbers are fixed so masks stored in content stay meaningful:
//   0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
//   8 "Road", 9 "Ground", 10 "CityCollider", 11 "Building", 12 "Passenger", 13 "Player",
//   14 "Traffic", 15 "ViewBlocker" (shapes that only block the camera's view, such as a tree's
//   crown: they touch nothing, so nothing drives or stands on them).
struct LayerMask {
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Road = 8;
  static constexpr int Ground = 9;
  static constexpr int CityCollider = 10;
  static constexpr int Building = 11;
  static constexpr int Passenger = 12;
  static constexpr int Player = 13;
  static constexpr int Traffic = 14;
  static constexpr int kViewBlocker = 15;  // named as constants are now; the older ones keep their names
  static constexpr int Count = 32;

  int value = 0;

  LayerMask() = default;
  LayerMask(int mask) : value(mask) {}
  operator int() const { return value; }

  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace physics
