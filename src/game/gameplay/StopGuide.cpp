#include "game/gameplay/StopGuide.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {
glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
// A box is never drawn narrower or shorter than this (m), so it reads as a box.
constexpr float kLeast = 0.5f;
// Of the walking distance, how far off to the side of the door a person may be for the box to
// stay on the lane; one farther off gets the box moved over towards them.
constexpr float kSideShare = 0.8f;
}  // namespace

float StopGuide::Box::DistanceTo(const glm::vec3& place) const {
  glm::vec3 v = place - center;
  glm::vec2 local(std::abs(glm::dot(v, right)), std::abs(glm::dot(v, forward)));
  return glm::length(glm::max(local - half, glm::vec2(0.0f)));
}

StopGuide::Box StopGuide::RiderBox(const glm::vec3& rider, const RouteLine::Spot& spot, float doorRight) const {
  Box box;
  box.right = spot.right;
  box.forward = spot.forward;
  const float reach = rules_.walkDistance;
  // How far to the side of the door the person stands while the minibus keeps to the line.
  float side = glm::dot(rider - spot.point, spot.right) - doorRight;
  float shift = 0;
  if (std::abs(side) > reach * kSideShare) {
    shift = side - std::copysign(reach * kSideShare, side);
    side -= shift;
  }
  box.center = spot.point + spot.right * shift;
  box.half.x = std::max(std::abs(doorRight), kLeast);
  box.half.y = std::max(std::sqrt(std::max(0.0f, reach * reach - side * side)), kLeast);
  return box;
}

StopGuide::Box StopGuide::ZoneBox(const glm::vec3& position, const glm::vec3& right, const glm::vec3& forward,
                                  const glm::vec3& center, const glm::vec3& size) {
  Box box;
  box.right = glm::normalize(glm::vec3(right.x, 0.0f, right.z));
  box.forward = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
  box.center = position + box.right * center.x + box.forward * center.z;
  box.half = glm::vec2(std::abs(size.x), std::abs(size.z)) * 0.5f;
  return box;
}

float StopGuide::Ahead(const Bus& bus, const glm::vec3& at, float nearAlong, float farAlong) const {
  if (!bus.onRoute) return glm::distance(Flat(at), Flat(bus.position));
  if (farAlong < bus.along - def_.passedDistance) return -1;
  return std::max(0.0f, nearAlong - bus.along);
}

void StopGuide::Decide(const Bus& bus, const std::vector<Rider>& riders, const std::vector<Zone>& zones, int lastUsed,
                       Result& out) const {
  out.advice = Advice::None;
  out.focus = Kind::None;
  out.index = -1;
  out.riderShown.assign(riders.size(), 0);
  out.zoneShown.assign(zones.size(), 0);
  float next = std::numeric_limits<float>::infinity();

  // Waiting people, while one more can board; the prompt speaks for the one nearest the door.
  int rider = -1;
  float riderDoor = 0, riderGap = 0;
  for (size_t i = 0; i < riders.size(); ++i) {
    const Rider& r = riders[i];
    if (!r.waiting || !bus.seatFree) continue;
    out.riderShown[i] = 1;
    // d and p as the person measures them.
    float d = glm::distance(r.position, bus.position);
    float p = glm::distance(Flat(r.position), Flat(bus.door));
    if (d <= def_.approachDistance && (rider < 0 || p < riderDoor))
      rider = static_cast<int>(i), riderDoor = p, riderGap = d;
    float ahead = Ahead(bus, r.position, r.along, r.along);
    if (ahead >= 0) next = std::min(next, ahead);
  }

  // The drop-off zone coming next, while someone aboard could be asked there: the first unused
  // one along the route that is not behind, or the nearest off a route.
  int zone = -1;
  if (bus.seated > 0) {
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < zones.size(); ++i) {
      const Zone& z = zones[i];
      if (z.used) continue;
      float key = 0;
      if (bus.onRoute) {
        if (z.along + z.box.half.y < bus.along - def_.passedDistance) continue;
        key = z.along;
      } else {
        key = z.box.DistanceTo(bus.position);
      }
      if (key < best) best = key, zone = static_cast<int>(i);
    }
    if (zone >= 0) {
      out.zoneShown[zone] = 1;
      const Zone& z = zones[zone];
      float ahead = bus.onRoute ? Ahead(bus, z.box.center, z.along - z.box.half.y, z.along + z.box.half.y)
                                : z.box.DistanceTo(bus.position);
      if (ahead >= 0) next = std::min(next, ahead);
    }
  }
  // The zone just driven through stays marked while its riders call and the minibus is near it.
  const bool calling = bus.wantOff > 0;
  const bool lastKnown = lastUsed >= 0 && lastUsed < static_cast<int>(zones.size());
  if (calling && lastKnown && zones[lastUsed].box.DistanceTo(bus.position) <= def_.approachDistance)
    out.zoneShown[lastUsed] = 1;

  if (calling) {
    // They get off wherever the minibus stops; only its speed matters.
    out.focus = Kind::Zone;
    out.index = lastKnown ? lastUsed : -1;
    out.advice = bus.speed < rules_.exitSpeed ? Advice::Ready : Advice::TooFast;
  } else if (rider >= 0) {
    out.focus = Kind::Rider;
    out.index = rider;
    bool inReach = riderDoor < rules_.walkDistance && riderGap < rules_.waveDistance;
    if (bus.speed > rules_.walkWhileSpeed) out.advice = Advice::TooFast;
    else out.advice = inReach ? Advice::Ready : Advice::TooFar;
  } else if (zone >= 0 && zones[zone].box.DistanceTo(bus.position) <= def_.approachDistance) {
    // Riders are asked on driving in; slow enough there, they get off at once.
    out.focus = Kind::Zone;
    out.index = zone;
    out.advice = bus.speed >= rules_.exitSpeed ? Advice::TooFast : Advice::TooFar;
  }
  out.nextStop = std::isfinite(next) ? next : -1.0f;
}

}  // namespace game
