#include "game/hud/MiniMapGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/Exitter.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteWaypoints.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
constexpr float kCollectInterval = 0.5f;  // s between looks for what the guide marks
// m above and below the minibus within which route segments may be skipped as out of sight.
constexpr float kReachBand = 10;

constexpr glm::vec4 kRouteColor{0.15f, 0.95f, 1.0f, 0.95f};
constexpr glm::vec4 kRiderColor{0.35f, 1.0f, 0.35f, 1.0f};
constexpr glm::vec4 kDropOffColor{1.0f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 kFinishColor{1.0f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kBusColor{1.0f, 0.9f, 0.1f, 1.0f};
constexpr glm::vec4 kOutline{0.03f, 0.03f, 0.05f, 1.0f};

// Liang-Barsky: cuts the segment a-b to the rectangle; false when nothing of it is inside.
bool Clip(glm::vec2& a, glm::vec2& b, const glm::vec4& r) {
  float t0 = 0, t1 = 1;
  glm::vec2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - r.x, r.z - a.x, a.y - r.y, r.w - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    float t = q[i] / p[i];
    if (p[i] < 0.0f) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  glm::vec2 start = a + d * t0;
  b = a + d * t1;
  a = start;
  return true;
}

bool Inside(glm::vec2 p, const glm::vec4& r) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

// A direction turned a further 45 degrees anticlockwise.
glm::vec2 Turn45(glm::vec2 d) {
  constexpr float k = 0.70710678f;
  return {(d.x - d.y) * k, (d.x + d.y) * k};
}

}  // namespace

float MiniMapGuide::pointerDegrees() const {
  if (pointerSin_ == 0.0f && pointerCos_ == 0.0f) return std::nanf("");
  return glm::degrees(std::atan2(pointerSin_, pointerCos_));
}

void MiniMapGuide::TakeView() {
  if (!canvas_) canvas_ = engine::Ref<engine::Canvas>(gameObject().GetComponentInParent<engine::Canvas>());
  View& v = view_;
  // As Camera::worldToCameraMatrix: the camera's turn and place undone (its scale sees nothing).
  const glm::mat4& toWorld = camera_->transform().localToWorldMatrix();
  v.eye = glm::vec3(toWorld[3]);
  v.turn = glm::mat3(glm::normalize(glm::vec3(toWorld[0])), glm::normalize(glm::vec3(toWorld[1])),
                     glm::normalize(glm::vec3(toWorld[2])));
  glm::mat3 back = glm::transpose(v.turn);
  glm::mat4 worldToCamera(back);
  worldToCamera[3] = glm::vec4(-(back * v.eye), 1.0f);
  TakeLens();
  v.toClip = projection_ * worldToCamera;
  v.depth = glm::row(worldToCamera, 2);
}

void MiniMapGuide::TakeLens() {
  const engine::Canvas* canvas = canvas_.get();
  Lens lens{engine::Screen::width(),
            engine::Screen::height(),
            camera_->viewport,
            camera_->fieldOfView,
            camera_->nearClipPlane,
            camera_->farClipPlane,
            canvas ? canvas->referenceResolution : glm::vec2(0.0f),
            canvas ? canvas->matchWidthOrHeight : 0.0f,
            canvas};
  if (lens == lens_) return;
  lens_ = lens;
  View& v = view_;
  projection_ = camera_->projectionMatrix();
  glm::mat4 inverse = glm::inverse(projection_);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    glm::vec4 n = inverse * glm::vec4(corners[i], -1.0f, 1.0f);
    glm::vec4 f = inverse * glm::vec4(corners[i], 1.0f, 1.0f);
    nearCorners_[i] = glm::vec3(n) / n.w;
    farCorners_[i] = glm::vec3(f) / f.w;
  }
  glm::vec4 r = camera_->pixelRect();
  float s = canvas ? canvas->scaleFactor() : 1.0f;
  v.scale = s > 0.0f ? 1.0f / s : 1.0f;
  float w = static_cast<float>(lens.width), h = static_cast<float>(lens.height);
  v.screenHeight = h;
  // As Camera::WorldToScreenPoint, then turned upright (origin bottom-left) and into canvas units.
  v.offset = glm::vec2(r.x + 0.5f * r.z, h - r.y - 0.5f * r.w) * v.scale;
  v.gain = glm::vec2(0.5f * r.z, 0.5f * r.w) * v.scale;
  const glm::vec4& vp = lens.viewport;
  v.area = glm::vec4(vp.x * w, h - (vp.y + vp.w) * h, (vp.x + vp.z) * w, h - vp.y * h) * v.scale;
  tolerance_ = kTolerancePixels * v.scale;
}

float MiniMapGuide::Reach(float low, float high) const {
  // Seen means inside the four side planes and in front; between two heights that is the solid
  // cut from the view by them, whose farthest points are where its edges cross them.
  float reach = 0;
  glm::vec2 foot(view_.eye.x, view_.eye.z);
  for (int i = 0; i < 4; ++i) {
    glm::vec3 a = view_.eye + view_.turn * nearCorners_[i];
    glm::vec3 d = view_.turn * (farCorners_[i] - nearCorners_[i]);
    if (!(d.y < 0.0f) || !(a.y > high)) return std::numeric_limits<float>::infinity();
    for (float y : {low, high}) {
      glm::vec3 p = a + d * ((y - a.y) / d.y);
      reach = std::max(reach, glm::distance(glm::vec2(p.x, p.z), foot));
    }
  }
  return reach;
}

void MiniMapGuide::Piece(MiniMapPieces& pool, size_t index, const glm::vec4& color, const char* sprite,
                         glm::vec2 centre, glm::vec2 size, glm::vec2 dir) {
  pool.Show(*parent_, index, color, sprite, centre, size, dir, tolerance_);
}

bool MiniMapGuide::Line(glm::vec2 a, glm::vec2 b, size_t index) {
  if (!(Inside(a, view_.area) && Inside(b, view_.area)) && !Clip(a, b, view_.area)) return false;
  glm::vec2 d = b - a;
  float length = glm::length(d);
  if (length < 0.5f) return false;
  // Each piece overlaps the next by its width so the bends show no gaps.
  Piece(lines_, index, kRouteColor, "rounded", (a + b) * 0.5f, {length + kLineWidth, kLineWidth}, d / length);
  return true;
}

bool MiniMapGuide::Mark(MiniMapPieces& pool, size_t& used, const glm::vec3& world, float size, const glm::vec4& color,
                        const char* sprite) {
  glm::vec2 p;
  if (!Project(world, p) || !Inside(p, view_.area)) return false;
  // A dark rim under each mark keeps it readable on light roads and dark night maps alike.
  Piece(pool, used++, kOutline, sprite, p, glm::vec2(size + 6));
  Piece(pool, used++, color, sprite, p, glm::vec2(size));
  return true;
}

void MiniMapGuide::Collect() {
  if (route_) return;
  float now = engine::Time::unscaledTime();
  if (now < nextCollect_) return;
  nextCollect_ = now + kCollectInterval;
  passengers_.clear();
  awake_.clear();
  nextSort_ = 0;
  exitters_.clear();
  finish_ = engine::Ref<Finisher>();
  RouteWaypoints* route = engine::FindObjectOfType<RouteWaypoints>();
  route_ = engine::Ref<RouteWaypoints>(route);
  if (!route) return;
  engine::GameObject& level = route->gameObject();
  for (Passenger* p : level.GetComponentsInChildren<Passenger>(true)) passengers_.emplace_back(p);
  for (Exitter* e : level.GetComponentsInChildren<Exitter>(true)) exitters_.emplace_back(e);
  auto finishes = level.GetComponentsInChildren<Finisher>(true);
  if (!finishes.empty()) finish_ = engine::Ref<Finisher>(finishes.front());
}

void MiniMapGuide::SortRiders() {
  constexpr float kSortInterval = 0.25f;  // s; people wake far from the minibus, so it is soon enough
  float now = engine::Time::unscaledTime();
  if (now < nextSort_) return;
  nextSort_ = now + kSortInterval;
  awake_.clear();
  for (const auto& ref : passengers_)
    if (Passenger* p = ref.get(); p && p->status() != Passenger::Status::OFF) awake_.push_back(ref);
}

void MiniMapGuide::DrawRoute(RouteWaypoints& route, const glm::vec3& carPos, const glm::vec3& carForward, size_t& lines,
                             size_t& pointer) {
  // The route from the minibus on: from the next waypoint ahead to the end.
  const auto& wps = route.waypoints();
  const int count = static_cast<int>(wps.size());
  stretches_.Take(wps);
  int next = stretches_.Nearest(wps, carPos);
  // The nearest one is behind when the one after it is closer along the way.
  if (next + 1 < count &&
      glm::distance(carPos, wps[next + 1].position) < glm::distance(wps[next].position, wps[next + 1].position))
    ++next;
  // Segments near the minibus's height but farther from the camera than it can see are not
  // projected: they could not have been drawn (a metre is added for rounding).
  float low = carPos.y - kReachBand, high = carPos.y + kReachBand;
  float reach = Reach(low, high) + 1.0f;
  glm::vec2 from;
  bool haveFrom = Project(carPos, from), fromTaken = true;
  unsigned fromBeyond = 0;  // the bus's end of the first segment is never ruled out
  const int end = std::min(count, next + kMaxSegments);
  constexpr int kStretch = MiniMapRoute::kStretch;
  int tested = -1;  // the last stretch whose bounds were looked at
  for (int i = next; i < end; ++i) {
    // Inside a stretch whose waypoints all lie beyond one side, each segment would be skipped
    // below, so they are passed over together, on to the stretch's last waypoint.
    if (const int k = i / kStretch; i > next && i % kStretch != 0 && k != tested) {
      tested = k;
      if (Beyond(stretches_.stretch(k), low, high, reach) != 0) {
        i = std::min(end, (k + 1) * kStretch) - 1;
        fromBeyond = Beyond(wps[i].position, low, high, reach);
        fromTaken = false;
        continue;
      }
    }
    unsigned toBeyond = Beyond(wps[i].position, low, high, reach);
    // Both ends beyond the same side of the square: all of the segment is.
    bool skip = (fromBeyond & toBeyond) != 0;
    fromBeyond = toBeyond;
    if (skip) {
      fromTaken = false;
      continue;
    }
    if (!fromTaken) haveFrom = Project(wps[i - 1].position, from);
    glm::vec2 to;
    bool haveTo = Project(wps[i].position, to);
    if (haveFrom && haveTo && Line(from, to, lines)) ++lines;
    from = to;
    haveFrom = haveTo;
    fromTaken = true;
  }
  segmentsShown_ = static_cast<int>(lines);
  // The arrow aims at the first waypoint far enough ahead, or the last one near the end.
  int aim = next;
  while (aim + 1 < count && glm::distance(carPos, wps[aim].position) < kPointerLookAhead) ++aim;
  if (ShowPointer(carPos, carForward, wps[aim].position)) pointer = 3;
}

void MiniMapGuide::LateUpdate() {
  segmentsShown_ = ridersShown_ = 0;
  dropOffShown_ = finishShown_ = busShown_ = false;
  pointerSin_ = pointerCos_ = 0;
  size_t lines = 0, riders = 0, marks = 0, pointer = 0;
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  parent_ = &transform();
  if (camera_ && camera_->enabled() && car) {
    TakeView();
    Collect();
    glm::vec3 carPos = car->transform().position();
    glm::vec3 carForward = car->transform().forward();

    if (RouteWaypoints* route = route_.get(); route && !route->waypoints().empty())
      DrawRoute(*route, carPos, carForward, lines, pointer);

    SortRiders();
    for (const auto& ref : awake_) {
      Passenger* p = ref.get();
      if (!p || !p->isActiveAndEnabled()) continue;
      Passenger::Status s = p->status();
      bool waiting = s == Passenger::Status::IDLE || s == Passenger::Status::WAITSTOP || s == Passenger::Status::RUN;
      if (waiting && Mark(riders_, riders, p->transform().position(), kDotSize, kRiderColor, "circle")) ++ridersShown_;
    }

    Exitter* nearest = nullptr;
    float best = 0;
    for (const auto& ref : exitters_) {
      Exitter* e = ref.get();
      if (!e || !e->isActiveAndEnabled()) continue;
      glm::vec3 to = e->transform().position() - carPos;
      float d = glm::dot(to, to);
      if (!nearest || d < best) nearest = e, best = d;
    }
    if (nearest)
      dropOffShown_ = Mark(marks_, marks, nearest->transform().position(), kMarkSize, kDropOffColor, "rounded");
    if (Finisher* finish = finish_.get(); finish && finish->isActiveAndEnabled())
      finishShown_ = Mark(marks_, marks, finish->transform().position(), kMarkSize + 6, kFinishColor, "rounded");

    // The minibus: an arrow, a body with a pointed nose, turned the way it drives on the map.
    glm::vec2 at, ahead;
    if (Project(carPos, at) && Project(carPos + carForward * 5.0f, ahead) && Inside(at, view_.area)) {
      glm::vec2 d = ahead - at;
      float length = glm::length(d);
      glm::vec2 heading = length > 0.0f ? d / length : glm::vec2(1, 0);
      glm::vec2 nose = length > 0.01f ? heading : glm::vec2(0, 1);
      Piece(marks_, marks++, kOutline, "rounded", at, {34, 24}, heading);
      Piece(marks_, marks++, kBusColor, "rounded", at, {28, 18}, heading);
      Piece(marks_, marks++, kOutline, "rounded", at + nose * 14.0f, {16, 16}, Turn45(heading));
      Piece(marks_, marks++, kBusColor, "rounded", at + nose * 14.0f, {11, 11}, Turn45(heading));
      busShown_ = true;
    }
  }
  lines_.HideFrom(lines);
  riders_.HideFrom(riders);
  marks_.HideFrom(marks);
  pointer_.HideFrom(pointer);
}

bool MiniMapGuide::ShowPointer(const glm::vec3& carPos, const glm::vec3& forward, const glm::vec3& target) {
  glm::vec2 f(forward.x, forward.z), d(target.x - carPos.x, target.z - carPos.z);
  float lf = glm::length(f), ld = glm::length(d);
  if (lf < 1e-3f || ld < 1.0f) return false;
  // Yaw grows turning right (from +z towards +x), as the minibus's own heading does: the turn
  // from the heading to the target, as a sine and a cosine.
  pointerSin_ = (d.x * f.y - d.y * f.x) / (lf * ld);
  pointerCos_ = glm::dot(d, f) / (lf * ld);
  glm::vec2 centre(engine::Screen::width() * 0.5f * view_.scale, view_.screenHeight * view_.scale - kPointerTop);
  // On screen straight ahead is up and a right turn is clockwise.
  glm::vec2 dir(pointerSin_, pointerCos_);
  Piece(pointer_, 0, kOutline, "circle", centre, {86, 86});
  Piece(pointer_, 1, kRouteColor, "rounded", centre - dir * 8.0f, {44, 12}, dir);
  Piece(pointer_, 2, kRouteColor, "rounded", centre + dir * 14.0f, {26, 26}, Turn45(dir));
  return true;
}

}  // namespace game
