#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// RGBA8 pixels of a square image.
struct Image {
  int size = 0;
  std::vector<uint8_t> rgba;
};

// The textures materials ask for by name, painted in code so no image files ship: "white",
// "asphalt", "road" (asphalt with a dashed centre line), "windows" (a façade: wall with a grid of
// windows; the windows are bright so "_EMISSION" lights them and not the wall), "grass", "brick",
// "pavement", "concrete", "checker". False for an unknown name.
class ProceduralTextures {
 public:
  static bool Make(const std::string& name, Image* out);
  static const std::vector<std::string>& names();
  // Where `name` sits in names(): "white" for no texture, -1 for an unknown name. Every texture
  // is the same size, so all of them make one texture set, layer by layer in this order.
  static int LayerOf(const std::string& name);
};

}  // namespace render
