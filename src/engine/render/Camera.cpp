/*
 * Registers enabled cameras, picks the main one, and converts between world space and screen
 * pixels. The conversions share pixelRect, so they follow the viewport and the current screen
 * size, and each call works its matrices out afresh from the transform and fields.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/render/Registry.h"

namespace engine {

Camera::~Camera() { Registry<Camera>::Remove(this); }
void Camera::OnEnable() { Registry<Camera>::Add(this); }
void Camera::OnDisable() { Registry<Camera>::Remove(this); }
const std::vector<Camera*>& Camera::all() { return Registry<Camera>::items(); }

Camera* Camera::main() {
  Camera* best = nullptr;
  bool bestTagged = false;
  for (Camera* c : all()) {
    bool tagged = c->gameObject().CompareTag("MainCamera");
    // A tag outranks depth: a tagged camera at depth 0 beats an untagged one at depth 5. The
    // strict comparison leaves the earlier camera in place on a tie.
    if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth > best->depth)) {
      best = c;
      bestTagged = tagged;
    }
  }
  return best;
}

glm::vec4 Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.z * w, viewport.w * h};
}

float Camera::aspect() const {
  glm::vec4 r = pixelRect();
  // A viewport without height, as with a zero-height screen, gets a square aspect instead of a
  // division by zero.
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Scale of the camera object does not change what it sees.
  const Transform& t = transform();
  glm::mat4 rt = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(rt);
}

glm::mat4 Camera::projectionMatrix() const {
  float n = std::max(1e-4f, nearClipPlane);
  // Far must stay beyond near or the depth range collapses: near 0.3 with far 0.1 gives far
  // 0.3003.
  float f = std::max(n * 1.001f, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  glm::vec4 r = pixelRect();
  float x = (screenPoint.x - r.x) / r.z * 2.0f - 1.0f;
  // Screen y grows downward and clip y upward, hence the flip: pixel 150 of a 600-high viewport at
  // the top gives 0.5.
  float y = 1.0f - (screenPoint.y - r.y) / r.w * 2.0f;
  glm::mat4 inv = glm::inverse(viewProjectionMatrix());
  // The projection maps depth to -1…1, so these two points lie on the near and far planes.
  glm::vec4 a = inv * glm::vec4(x, y, -1.0f, 1.0f);
  glm::vec4 b = inv * glm::vec4(x, y, 1.0f, 1.0f);
  glm::vec3 pa = glm::vec3(a) / a.w, pb = glm::vec3(b) / b.w;
  return {pa, glm::normalize(pb - pa)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 r = pixelRect();
  glm::vec3 local = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
  glm::vec4 clip = projectionMatrix() * glm::vec4(local, 1.0f);
  // Behind the camera the division flips the point; keep the sign in z so callers can tell.
  float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  glm::vec2 ndc = glm::vec2(clip) / w;
  return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (0.5f - ndc.y * 0.5f) * r.w, local.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  glm::vec4 r = pixelRect();
  float x = (screen.x - r.x) / r.z * 2.0f - 1.0f;
  float y = 1.0f - (screen.y - r.y) / r.w * 2.0f;
  float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // Undoes the projection by hand at the given depth: with a 60 degree field of view, the top edge
  // at z = 10 lies about 5.77 above the axis.
  glm::vec3 local(x * tanHalf * aspect() * screen.z, y * tanHalf * screen.z, screen.z);
  glm::mat4 toWorld = glm::inverse(worldToCameraMatrix());
  return glm::vec3(toWorld * glm::vec4(local, 1.0f));
}

}  // namespace engine
