#include "game/hud/StopMarker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/MeshBuilder.h"

namespace game {
namespace {
constexpr glm::vec4 kRiderColor{1.0f, 0.80f, 0.10f, 1.0f};  // the waiting person's amber
constexpr glm::vec4 kZoneColor{1.0f, 0.50f, 0.08f, 1.0f};   // the minimap's drop-off orange
constexpr glm::vec4 kReadyColor{0.25f, 1.0f, 0.40f, 1.0f};  // the right spot
constexpr glm::vec4 kFlashColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kFillAlpha = 0.22f;
constexpr float kFrameHeight = 0.02f;
// A size change smaller than this (m) keeps the meshes built.
constexpr float kResize = 0.01f;

glm::vec4 ColorOf(StopMarker::Look look) {
  switch (look) {
    case StopMarker::Look::Zone: return kZoneColor;
    case StopMarker::Look::Ready: return kReadyColor;
    case StopMarker::Look::Rider: break;
  }
  return kRiderColor;
}
}  // namespace

StopMarker& StopMarker::Create(engine::Transform& parent) {
  engine::BuildScope scope;
  engine::GameObject& go = engine::GameObject::Create("StopMarker", &parent);
  auto& marker = go.AddComponent<StopMarker>();
  go.SetActive(false);
  return marker;
}

void StopMarker::Awake() {
  frameLook_ = std::make_shared<engine::Material>("StopMarkerFrame", engine::ShaderKind::Unlit);
  fillLook_ = std::make_shared<engine::Material>("StopMarkerFill", engine::ShaderKind::Unlit);
  fillLook_->transparent = true;
  engine::GameObject& frame = engine::GameObject::Create("frame", &transform());
  frame_ = &frame.AddComponent<engine::MeshRenderer>(nullptr, frameLook_);
  frame_->castShadows = false;
  engine::GameObject& fill = engine::GameObject::Create("fill", &transform());
  fill_ = &fill.AddComponent<engine::MeshRenderer>(nullptr, fillLook_);
  fill_->castShadows = false;
  Paint();
}

void StopMarker::Place(const StopGuide::Box& box, bool kerbRight) {
  // The right spot's box lies a hair above others it overlaps (people waiting side by side).
  float lift = kLift + (look_ == Look::Ready ? 0.01f : 0.0f);
  // Most boxes stay put frame after frame: the pose (and what hangs under it) is left alone then.
  if (lift == placedLift_ && kerbRight == kerbRight_ && box.center == box_.center && box.right == box_.right &&
      box.forward == box_.forward && box.half == box_.half)
    return;
  box_ = box;
  kerbRight_ = kerbRight;
  placedLift_ = lift;
  float yaw = std::atan2(box.forward.x, box.forward.z);
  transform().SetPositionAndRotation(box.center + glm::vec3(0, lift, 0), glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  if (glm::any(glm::greaterThan(glm::abs(box.half - builtHalf_), glm::vec2(kResize))) || kerbRight != builtKerbRight_)
    Rebuild();
}

void StopMarker::Rebuild() {
  builtHalf_ = box_.half;
  builtKerbRight_ = kerbRight_;
  const float hx = box_.half.x, hz = box_.half.y;
  const float e = std::min({kEdge, hx, hz});
  engine::MeshPtr bar = engine::MeshBuilder::Box(glm::vec3(1.0f));
  auto part = [&bar](glm::vec3 at, glm::vec3 size) {
    engine::MeshBuilder::Part p;
    p.mesh = bar.get();
    p.matrix = glm::scale(glm::translate(glm::mat4(1.0f), at), size);
    return p;
  };
  // The two long sides run the whole length; the ends fit between them.
  std::vector<engine::MeshBuilder::Part> parts = {part({-hx + e * 0.5f, 0, 0}, {e, kFrameHeight, 2 * hz}),
                                                  part({hx - e * 0.5f, 0, 0}, {e, kFrameHeight, 2 * hz}),
                                                  part({0, 0, hz - e * 0.5f}, {2 * hx - 2 * e, kFrameHeight, e}),
                                                  part({0, 0, -hz + e * 0.5f}, {2 * hx - 2 * e, kFrameHeight, e})};
  const float px = (kerbRight_ ? 1.0f : -1.0f) * (hx - kPostWidth * 0.5f);
  for (float pz : {hz - kPostWidth * 0.5f, -hz + kPostWidth * 0.5f})
    parts.push_back(part({px, kPostHeight * 0.5f, pz}, {kPostWidth, kPostHeight, kPostWidth}));
  // A square board across the road at the front post's top, seen from a minibus coming up.
  parts.push_back(part({px, kPostHeight - kSignSize * 0.5f, hz - kPostWidth}, {kSignSize, kSignSize, 0.06f}));
  if (frame_) frame_->mesh = engine::MeshBuilder::Merge(parts);
  if (fill_) fill_->mesh = engine::MeshBuilder::Plane(2 * hx - 2 * e, 2 * hz - 2 * e);
}

void StopMarker::SetLook(Look look) {
  if (look == look_) return;
  look_ = look;
  Paint();
}

void StopMarker::Flash() {
  flashEnd_ = engine::Time::time() + kFlashSeconds;
  Paint();
}

bool StopMarker::flashing() const { return engine::Time::time() < flashEnd_; }

glm::vec4 StopMarker::frameColor() const {
  glm::vec4 base = ColorOf(look_);
  if (!flashing()) return base;
  // Three quick pulses to white that fade out over the flash.
  float left = (flashEnd_ - engine::Time::time()) / kFlashSeconds;
  float pulse = 0.5f + 0.5f * std::cos((1.0f - left) * 6.0f * 3.14159265f);
  return glm::mix(base, kFlashColor, pulse * left);
}

void StopMarker::Update() {
  if (flashing() || flashEnd_ > 0) {
    if (!flashing()) flashEnd_ = -1;
    Paint();
  }
}

void StopMarker::Paint() {
  glm::vec4 c = frameColor();
  if (frameLook_) frameLook_->color = c;
  if (fillLook_) fillLook_->color = glm::vec4(glm::vec3(c), flashing() ? kFillAlpha * 2 : kFillAlpha);
}

}  // namespace game
