#pragma once
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Camera;
class Canvas;
class Image;
}  // namespace engine

namespace game {

class Exitter;
class Finisher;
class Passenger;
class RouteWaypoints;

// Route guidance drawn over the minimap: the rest of the route as a bright line, waiting riders as
// dots, the nearest drop-off zone and the finish as marks, and the minibus as an arrow at its
// place and heading. Everything is projected through the minimap's camera each frame and clipped
// to its corner of the screen. A small arrow under the HUD's top row points from the minibus's
// heading to the route a little way ahead. Sits on a full-screen object of the HUD canvas.
// It marks what the level holds: the riders, drop-off zones and finish found under the object
// that carries the route.
class MiniMapGuide : public engine::Component {
 public:
  static constexpr float kLineWidth = 9;   // canvas units
  static constexpr float kDotSize = 14;
  static constexpr float kMarkSize = 22;
  static constexpr int kMaxSegments = 64;  // route segments drawn ahead of the minibus
  static constexpr float kPointerLookAhead = 20;  // metres: the arrow points past the next waypoint
  static constexpr float kPointerTop = 170;       // canvas units from the top of the screen

  engine::Ref<engine::Camera> camera;

  // Shown guidance, by kind, for tests: route segments, rider dots, drop-off and finish marks.
  int segmentsShown() const { return segmentsShown_; }
  int ridersShown() const { return ridersShown_; }
  bool dropOffShown() const { return dropOffShown_; }
  bool finishShown() const { return finishShown_; }
  bool busShown() const { return busShown_; }
  // The top arrow's turn from straight ahead, degrees clockwise; NaN when it is hidden.
  float pointerDegrees() const { return pointerDegrees_; }

 protected:
  void LateUpdate() override;

 private:
  engine::Image& Take(std::vector<engine::Ref<engine::Image>>& pool, size_t index, const glm::vec4& color,
                      const char* sprite);
  // The camera and canvas as of this frame, so each point costs a few multiplications.
  struct View {
    glm::mat4 worldToCamera{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 pixels{0.0f};  // the camera's rectangle on the screen
    float scale = 1;         // canvas units per pixel, inverted
    float screenHeight = 0;
    glm::vec4 area{0.0f};    // the minimap's rectangle in canvas units: x0, y0, x1, y1
  };
  void TakeView();
  // A world point in canvas units (origin bottom-left); false when behind the camera.
  bool Project(const glm::vec3& world, glm::vec2& out) const;
  bool Line(glm::vec2 a, glm::vec2 b, size_t index);
  bool Mark(std::vector<engine::Ref<engine::Image>>& pool, size_t& used, const glm::vec3& world, float size,
            const glm::vec4& color, const char* sprite);

  bool ShowPointer(const glm::vec3& carPos, const glm::vec3& forward, const glm::vec3& target);

  // Hides what this frame did not place again (switching each piece off and on every frame
  // walked the whole HUD's activation twice a frame).
  static void HideFrom(std::vector<engine::Ref<engine::Image>>& pool, size_t used);

  std::vector<engine::Ref<engine::Image>> lines_, riders_, marks_, pointer_;
  View view_;
  engine::Ref<engine::Canvas> canvas_;
  float pointerDegrees_ = 0;
  // What it marks: the route is looked for (at most twice a second) until one is found; the rest
  // is then taken from under the route's level object once, not searched in the whole city.
  void Collect();
  float nextCollect_ = 0;
  engine::Ref<RouteWaypoints> route_;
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
