#pragma once
#include <string>
#include <vector>

namespace render {

struct Image;

// How a painted icon is meant to be shown.
struct IconInfo {
  // Width over height of the part of the square image the picture fills (centred): a wide
  // picture such as a vehicle's side view sits in a band across the middle.
  float aspect = 1.0f;
  // Tinted icons are white glyphs the widget's colour dyes (dashboard states, buttons); the others
  // are full-colour pictures that keep their own colours and take only the widget's alpha.
  bool tinted = true;
};

// Paints the game's UI icons by sprite name ("icon_money", "part-engine-2", "car_3"...) in one
// flat style: full-colour pictures for things (money, coins, parts, vehicles, gifts, mail) and
// white glyphs for controls. Nothing ships as an image file.
class IconPainter {
 public:
  // False (and nothing painted) for a name no painter knows. size overrides the side in pixels
  // (0: the game's own, sharp at 4K); wide pictures get twice the side.
  static bool Make(const std::string& name, Image* out, IconInfo* info = nullptr, int size = 0);
  static bool Knows(const std::string& name);
  // Every name a painter knows.
  static const std::vector<std::string>& names();
};

}  // namespace render
