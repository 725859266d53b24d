#pragma once
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/hud/MiniMapPieces.h"
#include "game/hud/MiniMapRoute.h"

namespace engine {
class Camera;
class Canvas;
class Transform;
}  // namespace engine

namespace game {

class Exitter;
class Finisher;
class Passenger;
class RouteWaypoints;

// Route guidance drawn over the minimap: the rest of the route as a bright line, waiting riders as
// dots, the nearest drop-off zone and the finish as marks, and the minibus as an arrow at its
// place and heading. Everything is projected through the minimap's camera each frame and clipped
// to its corner of the screen; a piece is moved once it is half a pixel off. A small arrow under
// the HUD's top row points from the minibus's heading to the route a little way ahead. Sits on a
// full-screen object of the HUD canvas. It marks what the level holds: the riders, drop-off zones
// and finish found under the object that carries the route.
class MiniMapGuide : public engine::Component {
 public:
  static constexpr float kLineWidth = 9;  // canvas units
  static constexpr float kDotSize = 14;
  static constexpr float kMarkSize = 22;
  static constexpr int kMaxSegments = 64;         // route segments drawn ahead of the minibus
  static constexpr float kPointerLookAhead = 20;  // metres: the arrow points past the next waypoint
  static constexpr float kPointerTop = 170;       // canvas units from the top of the screen
  // Screen pixels a piece may lag behind the map before it is moved.
  static constexpr float kTolerancePixels = 0.5f;

  MiniMapGuide() = default;
  // `camera`: the minimap's, that every point is projected through.
  explicit MiniMapGuide(engine::Camera* camera) : camera_(camera) {}

  // Shown guidance, by kind, for tests: route segments, rider dots, drop-off and finish marks.
  int segmentsShown() const { return segmentsShown_; }
  int ridersShown() const { return ridersShown_; }
  bool dropOffShown() const { return dropOffShown_; }
  bool finishShown() const { return finishShown_; }
  bool busShown() const { return busShown_; }
  // The top arrow's turn from straight ahead, degrees clockwise; NaN when it is hidden.
  float pointerDegrees() const;

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<engine::Camera> camera_;
  // The camera and canvas as of this frame, so each point costs a few multiplications.
  struct View {
    glm::mat4 toClip{1.0f};  // world to clip space
    glm::vec4 depth{0.0f};   // world to distance in front of the camera, as a row
    glm::vec2 offset{0.0f};  // clip x and y over w to canvas units: offset + gain * ndc
    glm::vec2 gain{1.0f};
    float scale = 1;  // canvas units per pixel
    float screenHeight = 0;
    glm::vec4 area{0.0f};  // the minimap's rectangle in canvas units: x0, y0, x1, y1
    glm::vec3 eye{0.0f};   // the camera's place
    glm::mat3 turn{1.0f};  // camera axes to world
  };
  void TakeView();
  // What the projection and the canvas's scale are made from; they are taken again when it changes.
  struct Lens {
    int width = 0, height = 0;
    glm::vec4 viewport{0.0f};
    float fieldOfView = 0, nearClip = 0, farClip = 0;
    glm::vec2 referenceResolution{0.0f};
    float match = 0;
    const engine::Canvas* canvas = nullptr;
    bool operator==(const Lens&) const = default;
  };
  void TakeLens();
  // A world point in canvas units (origin bottom-left); false when behind the camera.
  bool Project(const glm::vec3& world, glm::vec2& out) const {
    float z = glm::dot(view_.depth, glm::vec4(world, 1.0f));
    if (z <= 0.0f) return false;
    glm::vec4 clip = view_.toClip * glm::vec4(world, 1.0f);
    float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    out = view_.offset + view_.gain * (glm::vec2(clip) / w);
    return true;
  }
  // How far from the camera's foot, horizontally, anything between heights `low` and `high` can
  // be and still be seen; infinite when the camera does not look down on all of that.
  float Reach(float low, float high) const;
  // The sides of the square `reach` around the camera's foot that a point between heights `low`
  // and `high` lies beyond, a bit each; none for a point outside those heights.
  unsigned Beyond(const glm::vec3& p, float low, float high, float reach) const {
    const glm::vec3& e = view_.eye;
    unsigned sides = unsigned(p.x - e.x > reach) | unsigned(e.x - p.x > reach) << 1 | unsigned(p.z - e.z > reach) << 2 |
                     unsigned(e.z - p.z > reach) << 3;
    return p.y >= low && p.y <= high ? sides : 0u;
  }
  // The sides every waypoint of a stretch lies beyond, as above.
  unsigned Beyond(const MiniMapRoute::Bounds& b, float low, float high, float reach) const {
    const glm::vec3& e = view_.eye;
    unsigned sides = unsigned(b.lo.x - e.x > reach) | unsigned(e.x - b.hi.x > reach) << 1 |
                     unsigned(b.lo.z - e.z > reach) << 2 | unsigned(e.z - b.hi.z > reach) << 3;
    return b.lo.y >= low && b.hi.y <= high ? sides : 0u;
  }
  void DrawRoute(RouteWaypoints& route, const glm::vec3& carPos, const glm::vec3& carForward, size_t& lines,
                 size_t& pointer);
  bool Line(glm::vec2 a, glm::vec2 b, size_t index);
  bool Mark(MiniMapPieces& pool, size_t& used, const glm::vec3& world, float size, const glm::vec4& color,
            const char* sprite);
  void Piece(MiniMapPieces& pool, size_t index, const glm::vec4& color, const char* sprite, glm::vec2 centre,
             glm::vec2 size, glm::vec2 dir = {1.0f, 0.0f});
  bool ShowPointer(const glm::vec3& carPos, const glm::vec3& forward, const glm::vec3& target);

  MiniMapPieces lines_{"mark"}, riders_{"mark"}, marks_{"mark"}, pointer_{"pointer"};
  View view_;
  engine::Transform* parent_ = nullptr;  // where the pieces are, this object's
  float tolerance_ = 0;                  // canvas units
  Lens lens_{-1};
  glm::mat4 projection_{0.0f};
  // The camera's corners on its near and far planes, in camera space, for the projection above.
  glm::vec3 nearCorners_[4], farCorners_[4];
  engine::Ref<engine::Canvas> canvas_;
  // The top arrow's turn as its sine and cosine; both zero when hidden.
  float pointerSin_ = 0, pointerCos_ = 0;
  // What it marks: the route is looked for (at most twice a second) until one is found; the rest
  // is then taken from under the route's level object once, not searched in the whole city.
  void Collect();
  float nextCollect_ = 0;
  engine::Ref<RouteWaypoints> route_;
  MiniMapRoute stretches_;
  std::vector<engine::Ref<Passenger>> passengers_;
  // The level's people that are not asleep, sorted out four times a second: a sleeping one
  // (far from the minibus) is never drawn, and a level may hold a great many of them.
  void SortRiders();
  std::vector<engine::Ref<Passenger>> awake_;
  float nextSort_ = 0;
  std::vector<engine::Ref<Exitter>> exitters_;
  engine::Ref<Finisher> finish_;
  int segmentsShown_ = 0;
  int ridersShown_ = 0;
  bool dropOffShown_ = false;
  bool finishShown_ = false;
  bool busShown_ = false;
};

}  // namespace game
