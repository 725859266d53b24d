#pragma once
#include <glm/glm.hpp>

// Fixed figures of how the traffic drives and looks about, shared by TrafficManager's files.
namespace traffic::rules {

inline constexpr float kSlotSpacing = 12.0f;    // m between the places new cars may be put
inline constexpr float kJamPatience = 6.0f;     // s behind a crossing car before it drives through
inline constexpr float kGhostTime = 2.5f;       // s it then ignores other cars
inline constexpr float kConnectorSpeed = 22.0f; // km/h through junction turns

// m between the poses tried along a car's path: shorter than any car, so the outlines tried
// overlap one another and nothing fits between them; the first hit is then narrowed down.
inline constexpr float kPathStep = 2.0f;
inline constexpr float kBodyRayRange = 100.0f;  // m from the player within which cars look for bodies
inline constexpr float kBodyRayHeight = 0.7f;   // m above the road

// What does not need a fresh look every step is looked at as a driver glances: every
// kGlanceSteps steps (10 times a second at 60 steps), with bounds on what can change in between.
inline constexpr int kGlanceSteps = 6;
// m any point of the player's outline may move before every car looks for it again.
inline constexpr float kPlayerDrift = 1.0f;
// m by which ClearPath may stop short of where the outlines really meet (its last halving of a
// path step) — a look from a glance is trusted only with this much to spare.
inline constexpr float kPathTolerance = 0.1f;

inline float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace traffic::rules
