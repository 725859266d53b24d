/*
 * Draws route guidance over the minimap from pooled UI images, redone each frame in LateUpdate.
 * TakeView must run first, since projecting and clipping use the matrices and rectangle it stores.
 * Collect finds the route and the things under its level object, and SortRiders narrows the riders
 * to those awake. Each drawing step takes images from the front of a pool and counts them; at the
 * end HideFrom switches off the rest, so a frame without camera or vehicle hides everything.
 */
#include "game/gameplay/MiniMapGuide.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Exitter.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteWaypoints.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
constexpr float kCollectInterval = 0.5f;  // s between looks for what the guide marks

constexpr glm::vec4 kRouteColor{0.15f, 0.95f, 1.0f, 0.95f};
constexpr glm::vec4 kRiderColor{0.35f, 1.0f, 0.35f, 1.0f};
constexpr glm::vec4 kDropOffColor{1.0f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 kFinishColor{1.0f, 0.2f, 0.25f, 1.0f};
constexpr glm::vec4 kBusColor{1.0f, 0.9f, 0.1f, 1.0f};
constexpr glm::vec4 kOutline{0.03f, 0.03f, 0.05f, 1.0f};

// Liang-Barsky: cuts the segment a-b to the rectangle; false when nothing of it is inside.
bool Clip(glm::vec2& a, glm::vec2& b, const glm::vec4& r) {
  // The part of the segment still inside runs from t0 to t1, as fractions of the way from a to b.
  float t0 = 0, t1 = 1;
  glm::vec2 d = b - a;
  // Edges in the order left, right, bottom, top. A negative p means the segment enters across that
  // edge, a positive one that it leaves.
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - r.x, r.z - a.x, a.y - r.y, r.w - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: entirely outside if q is negative, otherwise the edge cuts nothing.
    // This also avoids dividing by zero.
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    // From (-10, 5) to (10, 5) against 0, 0, 20, 10: the left edge gives t0 = 0.5 and the right
    // gives 1.5, so t1 stays 1 and the piece runs from (0, 5) to (10, 5).
    float t = q[i] / p[i];
    if (p[i] < 0.0f) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both ends are computed from the original a, so a is overwritten last.
  glm::vec2 start = a + d * t0;
  b = a + d * t1;
  a = start;
  return true;
}

bool Inside(glm::vec2 p, const glm::vec4& r) { return p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w; }

// Centre and size are in canvas units, and the angle is counter-clockwise from the canvas's x
// axis. Also switches the image on again if HideFrom had hidden it.
void Place(engine::Image& image, glm::vec2 centre, glm::vec2 size, float degrees) {
  auto& rt = engine::RectTransform::Of(image.gameObject());
  rt.anchoredPosition = centre;
  rt.sizeDelta = size;
  image.transform().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
  image.gameObject().SetActive(true);
}

}  // namespace

// Returns the pool's image at an index, creating images until the index exists. Images are reused
// across frames, not destroyed.
engine::Image& MiniMapGuide::Take(std::vector<engine::Ref<engine::Image>>& pool, size_t index, const glm::vec4& color,
                                  const char* sprite) {
  while (pool.size() <= index) {
    auto& go = engine::GameObject::Create(&pool == &pointer_ ? "pointer" : "mark", &transform());
    auto& rt = engine::RectTransform::Of(go);
    // Anchored to the bottom-left corner with a central pivot, so anchoredPosition is the image's
    // centre in the coordinates Project returns.
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.5f, 0.5f};
    auto& image = go.AddComponent<engine::Image>();
    image.raycastTarget = false;
    pool.push_back(&image);
  }
  engine::Image& image = *pool[index];
  // Set on every take, because a slot may have served another kind of mark last frame.
  image.color = color;
  image.sprite = sprite;
  return image;
}

void MiniMapGuide::TakeView() {
  if (!canvas_) canvas_ = engine::Ref<engine::Canvas>(gameObject().GetComponentInParent<engine::Canvas>());
  View v;
  v.worldToCamera = camera->worldToCameraMatrix();
  v.projection = camera->projectionMatrix();
  v.pixels = camera->pixelRect();
  float s = canvas_ ? canvas_->scaleFactor() : 1.0f;
  // Pixels times this give canvas units: with a scale factor of 2, 1920 pixels become 960 units. A
  // factor of zero or less falls back to 1.
  v.scale = s > 0.0f ? 1.0f / s : 1.0f;
  float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  v.screenHeight = h;
  const glm::vec4& r = camera->viewport;
  // The viewport's y counts down from the top while canvas y counts up, hence the flip. A viewport
  // of 0.75, 0, 0.25, 0.25 on 1000 by 800 pixels at scale 1 gives 750, 600, 1000, 800.
  v.area = glm::vec4(r.x * w, h - (r.y + r.w) * h, (r.x + r.z) * w, h - r.y * h) * v.scale;
  view_ = v;
}

bool MiniMapGuide::Project(const glm::vec3& world, glm::vec2& out) const {
  // As Camera::WorldToScreenPoint, with the matrices taken once for the frame.
  glm::vec4 local = view_.worldToCamera * glm::vec4(world, 1.0f);
  // Points in front have positive z here; `out` stays unwritten on failure.
  if (local.z <= 0.0f) return false;
  glm::vec4 clip = view_.projection * glm::vec4(glm::vec3(local), 1.0f);
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec4& r = view_.pixels;
  glm::vec2 screen(r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (0.5f - ndc.y * 0.5f) * r.w);
  // Screen y counts down, so it is flipped before scaling: y 100 on an 800 pixel screen at scale
  // 0.5 becomes 350.
  out = glm::vec2(screen.x, view_.screenHeight - screen.y) * view_.scale;
  return true;
}

// Returns whether a piece was placed; the caller moves the index on only then, which leaves no
// gaps in the pool.
bool MiniMapGuide::Line(glm::vec2 a, glm::vec2 b, size_t index) {
  if (!Clip(a, b, view_.area)) return false;
  glm::vec2 d = b - a;
  float length = glm::length(d);
  if (length < 0.5f) return false;
  // Each piece overlaps the next by its width so the bends show no gaps.
  Place(Take(lines_, index, kRouteColor, "rounded"), (a + b) * 0.5f, {length + kLineWidth, kLineWidth},
        glm::degrees(std::atan2(d.y, d.x)));
  return true;
}

// Only the centre is tested against the map, so a mark at the edge may overhang it. A placed mark
// uses two images, a rejected one none.
bool MiniMapGuide::Mark(std::vector<engine::Ref<engine::Image>>& pool, size_t& used, const glm::vec3& world, float size,
                        const glm::vec4& color, const char* sprite) {
  glm::vec2 p;
  if (!Project(world, p) || !Inside(p, view_.area)) return false;
  // A dark rim under each mark keeps it readable on light roads and dark night maps alike.
  Place(Take(pool, used++, kOutline, sprite), p, glm::vec2(size + 6), 0);
  Place(Take(pool, used++, color, sprite), p, glm::vec2(size), 0);
  return true;
}

void MiniMapGuide::HideFrom(std::vector<engine::Ref<engine::Image>>& pool, size_t used) {
  for (size_t i = used; i < pool.size(); ++i)
    if (pool[i]) pool[i]->gameObject().SetActive(false);
}

void MiniMapGuide::Collect() {
  // Once a route is held the lists stay as they are; people or zones added to the level later are
  // not picked up.
  if (route_) return;
  float now = engine::Time::unscaledTime();
  if (now < nextCollect_) return;
  nextCollect_ = now + kCollectInterval;
  passengers_.clear();
  awake_.clear();
  // Makes SortRiders, which runs later in the same frame, rebuild its list at once.
  nextSort_ = 0;
  exitters_.clear();
  // Everything is cleared before the search, so finding no route leaves no marks from an earlier
  // level.
  finish_ = engine::Ref<Finisher>();
  RouteWaypoints* route = engine::FindObjectOfType<RouteWaypoints>();
  route_ = engine::Ref<RouteWaypoints>(route);
  if (!route) return;
  engine::GameObject& level = route->gameObject();
  // Inactive objects are included because the list is taken once; LateUpdate checks each frame
  // which of them are active.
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
  // Only sleepers are dropped here. LateUpdate checks the status again each frame, so a rider who
  // stops waiting loses the dot at once, while one who wakes may take a quarter of a second to get
  // it.
  for (const auto& ref : passengers_)
    if (Passenger* p = ref.get(); p && p->status() != Passenger::Status::OFF) awake_.push_back(ref);
}

// Runs after the Update calls, in which MiniMap moves its camera, so the marks fit this frame's
// view.
void MiniMapGuide::LateUpdate() {
  segmentsShown_ = ridersShown_ = 0;
  dropOffShown_ = finishShown_ = busShown_ = false;
  pointerDegrees_ = std::nanf("");
  // Images used so far in each pool; whatever stays at zero is hidden completely at the end.
  size_t lines = 0, riders = 0, marks = 0, pointer = 0;
  vehicle::CarController* car = vehicle::VehicleRegistry::playerVehicle();
  if (camera && camera->enabled() && car) {
    TakeView();
    Collect();
    glm::vec3 carPos = car->transform().position();
    glm::vec3 carForward = car->transform().forward();

    // The route from the minibus on: from the next waypoint ahead to the end.
    if (RouteWaypoints* route = route_.get(); route && !route->waypoints.empty()) {
      const auto& wps = route->waypoints;
      // With waypoints at 0, 10 and 20 along a line, a minibus at 12 is nearest to 10, but it is 8
      // from the last one, less than the 10 between them, so that one is next.
      int next = route->Nearest(carPos);
      // The nearest one is behind when the one after it is closer along the way.
      if (next + 1 < static_cast<int>(wps.size()) &&
          glm::distance(carPos, wps[next + 1].position) < glm::distance(wps[next].position, wps[next + 1].position))
        ++next;
      glm::vec2 from;
      bool haveFrom = Project(carPos, from);
      for (int i = next; i < static_cast<int>(wps.size()) && i < next + kMaxSegments; ++i) {
        glm::vec2 to;
        bool haveTo = Project(wps[i].position, to);
        if (haveFrom && haveTo && Line(from, to, lines)) ++lines;
        // Moves on even when the piece was not drawn, so a route that leaves the map and returns
        // resumes from the right point.
        from = to;
        haveFrom = haveTo;
      }
      segmentsShown_ = static_cast<int>(lines);
      // The arrow aims at the first waypoint far enough ahead, or the last one near the end.
      int aim = next;
      // With waypoints 8, 18 and 28 metres away, the first two are nearer than 20 and the arrow
      // aims at the third.
      while (aim + 1 < static_cast<int>(wps.size()) && glm::distance(carPos, wps[aim].position) < kPointerLookAhead)
        ++aim;
      // ShowPointer fills slots 0 to 2, so the count must be 3 when it draws; otherwise it stays 0
      // and the arrow is hidden.
      if (ShowPointer(carPos, carForward, wps[aim].position)) pointer = 3;
    }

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
      float d = glm::distance(carPos, e->transform().position());
      // On equal distances the earlier zone is kept. If the nearest lies off the map, no farther
      // one is marked in its place.
      if (!nearest || d < best) nearest = e, best = d;
    }
    if (nearest)
      dropOffShown_ = Mark(marks_, marks, nearest->transform().position(), kMarkSize, kDropOffColor, "rounded");
    if (Finisher* finish = finish_.get(); finish && finish->isActiveAndEnabled())
      finishShown_ = Mark(marks_, marks, finish->transform().position(), kMarkSize + 6, kFinishColor, "rounded");

    // The minibus: an arrow, a body with a pointed nose, turned the way it drives on the map.
    glm::vec2 at, ahead;
    // Projecting a second point 5 metres ahead gives the heading as it appears on the map,
    // whatever way the camera is turned. Only the minibus's own point has to be inside.
    if (Project(carPos, at) && Project(carPos + carForward * 5.0f, ahead) && Inside(at, view_.area)) {
      glm::vec2 d = ahead - at;
      float deg = glm::degrees(std::atan2(d.y, d.x));
      glm::vec2 dir = glm::length(d) > 0.01f ? glm::normalize(d) : glm::vec2(0, 1);
      Place(Take(marks_, marks++, kOutline, "rounded"), at, {34, 24}, deg);
      Place(Take(marks_, marks++, kBusColor, "rounded"), at, {28, 18}, deg);
      // The nose is a square turned 45 degrees, so one corner points ahead of the body.
      Place(Take(marks_, marks++, kOutline, "rounded"), at + dir * 14.0f, {16, 16}, deg + 45);
      Place(Take(marks_, marks++, kBusColor, "rounded"), at + dir * 14.0f, {11, 11}, deg + 45);
      busShown_ = true;
    }
  }
  HideFrom(lines_, lines);
  HideFrom(riders_, riders);
  HideFrom(marks_, marks);
  HideFrom(pointer_, pointer);
}

bool MiniMapGuide::ShowPointer(const glm::vec3& carPos, const glm::vec3& forward, const glm::vec3& target) {
  // Heights are ignored: x and z form a flat plane, so slopes do not sway the arrow.
  glm::vec2 f(forward.x, forward.z), d(target.x - carPos.x, target.z - carPos.z);
  if (glm::length(f) < 1e-3f || glm::length(d) < 1.0f) return false;
  // Yaw grows turning right (from +z towards +x), as the minibus's own heading does.
  float turn = glm::degrees(std::atan2(d.x, d.y) - std::atan2(f.x, f.y));
  // Wraps the turn to -180..180: from heading 170 to a target at -170 the difference is -340,
  // which becomes 20 to the right.
  turn = std::remainder(turn, 360.0f);
  pointerDegrees_ = turn;
  glm::vec2 centre(engine::Screen::width() * 0.5f * view_.scale, view_.screenHeight * view_.scale - kPointerTop);
  // On screen straight ahead is up and a right turn is clockwise.
  float deg = 90.0f - turn;
  // A right turn of 90 makes deg 0 and dir (1, 0), so the arrow points right.
  glm::vec2 dir(std::cos(glm::radians(deg)), std::sin(glm::radians(deg)));
  Place(Take(pointer_, 0, kOutline, "circle"), centre, {86, 86}, 0);
  // The shaft sits behind the centre and the turned square ahead of it forms the tip, both on the
  // dark disc.
  Place(Take(pointer_, 1, kRouteColor, "rounded"), centre - dir * 8.0f, {44, 12}, deg);
  Place(Take(pointer_, 2, kRouteColor, "rounded"), centre + dir * 14.0f, {26, 26}, deg + 45);
  return true;
}

}  // namespace game
