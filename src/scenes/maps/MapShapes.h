#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace scenes {

// Flat and boxy pieces the city is built from, in world coordinates, with uvs laid out so that
// textures keep their real-world size (a road dash every 12 m, four storeys per window tile).
class MapShapes {
 public:
  // A flat strip from a to b (x, z), `halfWidth` to each side, at height y; u runs across
  // (0…1), v along (one unit per `vTile` metres).
  static engine::Mesh Strip(glm::vec2 a, glm::vec2 b, float halfWidth, float y, float vTile);
  // A flat convex polygon (x, z outline, either winding) at height y; uvs in metres / uvTile.
  static engine::Mesh Polygon(const std::vector<glm::vec2>& outline, float y, float uvTile);
  // The four walls of an axis-aligned building, uvs counting window tiles (`bay` metres wide,
  // `floor` metres per storey, four of each per tile).
  // The walls run from y0 up to `height`, the window rows counted from the ground. Every wall's
  // uvs start at `uvOrigin` (whole tiles), so the same windows show while the lit shader can tell
  // one building's rooms from another's by night.
  static engine::Mesh Walls(glm::vec2 center, glm::vec2 size, float height, float bay, float floor, float y0 = 0.0f,
                            glm::vec2 uvOrigin = glm::vec2(0.0f));
  // Tiles of uv that name one building's walls for the lit shader (its walls stay inside them).
  static constexpr float kBuildingUvBlock = 16.0f;
  // Where a building standing at `center` starts its wall uvs: a corner of the 16 × 16 blocks of
  // a 256-tile square, picked by its place (so the city's dice are not drawn again).
  static glm::vec2 WallUvOrigin(glm::vec2 center);
  // A pitched roof over an axis-aligned box from `baseY`, its ridge `rise` higher and running
  // along X (or Z), overhanging the walls by `eaves`.
  static engine::Mesh Gable(glm::vec2 center, glm::vec2 size, float baseY, float rise, bool ridgeAlongX, float eaves);
  // A box standing on y (`size` full extents), turned by `yaw` degrees about its foot.
  static engine::Mesh Block(glm::vec3 foot, glm::vec3 size, float yaw = 0.0f);
};

}  // namespace scenes
