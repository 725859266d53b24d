#pragma once
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Object.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// One kind of the minimap guide's images (route pieces, rider dots, marks, the top arrow), kept
// under the guide and reused frame to frame. A piece is moved only when one of its corners would
// be drawn `tolerance` or more from where it is, and switched on or off only when that changes, so
// a frame in which nothing moved on the map writes nothing to the interface.
class MiniMapPieces {
 public:
  explicit MiniMapPieces(const char* name) : name_(name) {}

  // Piece `index` as a `size` rectangle centred on `centre`, its length along the unit vector
  // `dir` (canvas units).
  void Show(engine::Transform& parent, size_t index, const glm::vec4& color, const char* sprite, glm::vec2 centre,
            glm::vec2 size, glm::vec2 dir, float tolerance) {
    glm::vec2 along = dir * (size.x * 0.5f);
    glm::vec2 across = glm::vec2(-dir.y, dir.x) * (size.y * 0.5f);
    if (index < pieces_.size()) {
      const Piece& p = pieces_[index];
      // Each corner is centre ± along ± across, so none moved further than the three changes together.
      glm::vec2 moved = glm::abs(centre - p.centre) + glm::abs(along - p.along) + glm::abs(across - p.across);
      if (p.shown && p.sprite == sprite && p.color == color && moved.x + moved.y < tolerance) return;
    }
    Place(parent, index, color, sprite, centre, size, dir, along, across, tolerance);
  }
  // Hides the pieces from `used` on.
  void HideFrom(size_t used);

 private:
  // What each frame compares comes first, on one cache line.
  struct alignas(64) Piece {
    bool shown = false;
    const char* sprite = nullptr;
    // As drawn: the centre and the half-axes along and across the piece.
    glm::vec2 centre{0.0f}, along{0.0f}, across{0.0f};
    glm::vec4 color{0.0f};
    engine::Ref<engine::Image> image;
    engine::RectTransform* rect = nullptr;  // on the image's object
  };
  Piece& Take(engine::Transform& parent, size_t index);
  void Place(engine::Transform& parent, size_t index, const glm::vec4& color, const char* sprite, glm::vec2 centre,
             glm::vec2 size, glm::vec2 dir, glm::vec2 along, glm::vec2 across, float tolerance);

  const char* name_;
  std::vector<Piece> pieces_;
};

}  // namespace game
