/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from the
 * parent chain. Setters store local values and mark the subtree out of date; the world matrix is
 * rebuilt only when read, parents first. Watch counts summed up the hierarchy let that marking
 * stop early where nobody is listening, and watched transforms that change put themselves on one
 * shared list, which TakeChanged empties. Code that relinks parents must keep those sums right.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/Check.h"
#include "engine/GameObject.h"

namespace engine {
namespace {
// Never freed: a transform outliving static destruction may still take itself off it.
std::vector<Transform*>& ChangedList() {
  static auto* list = new std::vector<Transform*>();
  return *list;
}
}  // namespace

Transform::~Transform() {
  // Left as a hole rather than erased, so the places of the others stay right.
  if (queuedAt_ != kNotQueued) ChangedList()[queuedAt_] = nullptr;
}

// Changed() calls this only while the transform is off the list, so it has one entry at most and
// queuedAt_ names its place.
void Transform::Queue() {
  auto& list = ChangedList();
  queuedAt_ = static_cast<uint32_t>(list.size());
  list.push_back(this);
}

// Takes from the back, so the places stored in the remaining transforms stay right. The mark is
// cleared before returning, which lets the same transform queue again on its next change.
Transform* Transform::TakeChanged() {
  auto& list = ChangedList();
  while (!list.empty()) {
    Transform* t = list.back();
    list.pop_back();
    if (!t) continue;
    t->queuedAt_ = kNotQueued;
    return t;
  }
  return nullptr;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Leaves child->parent_ as it was; the caller must set it. Each ancestor's sum drops by the
// child's whole subtree count: a child with 3 watches takes 3 from this transform and from
// everything above it.
void Transform::DetachChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  for (Transform* t = this; t; t = t->parent_) t->watchedBelow_ -= child->watchedBelow_;
}

void Transform::Watch() {
  ++watchers_;
  for (Transform* t = this; t; t = t->parent_) ++t->watchedBelow_;
}

void Transform::Unwatch() {
  --watchers_;
  for (Transform* t = this; t; t = t->parent_) --t->watchedBelow_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  MINIBUS_CHECK(!parent || (parent != this && !parent->IsChildOf(*this)), "a transform cannot go under itself");
  MINIBUS_CHECK(!parent || parent->owner_->alive(), "the new parent is destroyed");
  glm::vec3 wp{};
  glm::quat wr{};
  glm::vec3 ws{};
  // Read before any link changes, as these values depend on the old parent chain.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) parent_->DetachChild(this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    for (Transform* t = parent_; t; t = t->parent_) t->watchedBelow_ += watchedBelow_;
  }
  if (worldPositionStays) {
    glm::quat pr = parent_ ? parent_->rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    localRotation_ = glm::inverse(pr) * wr;
    // A parent scale near zero would make the division blow up, so it is replaced by 1e-6.
    // Normally a world scale of 2 under a parent scale of 0.5 gives a local scale of 4.
    auto safe = [](float v) { return std::abs(v) < 1e-6f ? 1e-6f : v; };
    localScale_ = ws / glm::vec3(safe(ps.x), safe(ps.y), safe(ps.z));
    localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
  }
  MarkDirty();
  owner_->OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal: with 4 children, index 10 becomes 3, the end. SetAsLastSibling
  // relies on this with its huge index.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Only the first child with a matching name is followed, with no way back to a later namesake. An
// empty path gives this transform, and "Panel/" gives the same as "Panel".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_) {
      if (c->owner_->name() == part) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// Unlike MarkDirtyBelow, this marks and bumps the version even when already out of date, so each
// direct set is noticed.
void Transform::MarkDirty() {
  // Children are marked too, since their world matrices hang off this one.
  dirty_ = true;
  ++version_;
  Changed();
  for (Transform* c : children_) c->MarkDirtyBelow();
}

void Transform::MarkDirtyBelow() {
  // A transform still out of date has a whole subtree out of date (a matrix is only worked out
  // after its parent's). With nothing watched in it, there is nobody to tell: the walk stops. A
  // moving body's hundred unread parts cost nothing until something reads them.
  if (dirty_ && watchedBelow_ == 0) return;
  dirty_ = true;
  ++version_;
  Changed();
  for (Transform* c : children_) c->MarkDirtyBelow();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  MINIBUS_CHECK(Check::Finite(p), "the position is not finite");
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  MINIBUS_CHECK(Check::Finite(r), "the rotation is not finite");
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  MINIBUS_CHECK(Check::Finite(s), "the scale is not finite");
  localScale_ = s;
  MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

const glm::mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation. Asking the parent for its matrix
    // cleans the chain from the root down, the order MarkDirtyBelow relies on to stop early.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

// Multiplied up the chain rather than read from the matrix, where scale is mixed in.
glm::quat Transform::rotation() const {
  glm::quat r = localRotation_;
  for (Transform* p = parent_; p; p = p->parent_) r = p->localRotation_ * r;
  return r;
}

// A plain product per axis, which cannot express the skew of a rotated child under an unevenly
// scaled parent.
glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const glm::vec3& p) {
  MINIBUS_CHECK(Check::Finite(p), "the position is not finite");
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

void Transform::SetRotation(const glm::quat& r) {
  MINIBUS_CHECK(Check::Finite(r), "the rotation is not finite");
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * r : r);
  MarkDirty();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  MINIBUS_CHECK(Check::Finite(p) && Check::Finite(r), "the pose is not finite");
  // One pass over the children instead of one per setter: physics writes every body this way
  // after each step, and a minibus carries a hundred transforms.
  if (parent_) {
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * r);
    localPosition_ = parent_->InverseTransformPoint(p);
  } else {
    localRotation_ = glm::normalize(r);
    localPosition_ = p;
  }
  MarkDirty();
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
  // A local delta is turned but not scaled: (0, 0, 2) at a yaw of 90 degrees moves 2 units along
  // +X.
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
  glm::quat q(glm::radians(eulerDegrees));
  // The new turn goes on the left for world axes and on the right for the transform's own axes.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // Closer than about 1e-6 there is no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 up = worldUp;
  // Looking almost straight along the up vector leaves no sideways axis, so another up is used.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // quatLookAtLH gives +Z forward, matching the engine's axes.
  SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

}  // namespace engine
