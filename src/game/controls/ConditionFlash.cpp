#include "game/controls/ConditionFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
constexpr glm::vec4 kRed{0.95f, 0.12f, 0.10f, 1.0f};
constexpr float kPi = 3.14159265f;
}  // namespace

void ConditionFlash::Awake() {
  engine::GameObject& go = engine::GameObject::Create("ConditionFlash", &transform());
  // A little larger than the bar, so it reads as a frame round it.
  engine::RectTransform::Of(go).Stretch({-6, -6}, {-6, -6});
  auto& image = go.AddComponent<engine::Image>();
  image.sprite = "rounded";
  image.raycastTarget = false;
  frame_ = engine::Ref<engine::Image>(image);
  Paint();
}

void ConditionFlash::Flash(float strength) {
  if (!std::isfinite(strength)) return;
  strength = std::clamp(strength, 0.0f, 1.0f);
  // A new crash starts the blinking again, never weaker than one still showing.
  strength_ = std::max(strength, left_ > 0.0f ? strength_ : 0.0f);
  length_ = def_.seconds * (0.5f + 0.5f * strength_);
  left_ = length_;
  Paint();
}

float ConditionFlash::level() const {
  if (left_ <= 0.0f || length_ <= 0.0f) return 0.0f;
  float done = 1.0f - left_ / length_;
  float blink = std::fabs(std::sin(done * kPi * static_cast<float>(std::max(1, def_.blinks))));
  return blink * (0.55f + 0.45f * strength_) * (1.0f - 0.5f * done);
}

void ConditionFlash::Update() {
  if (left_ <= 0.0f) return;
  // In real time: a crash that ends the drive still flashes under the window that follows.
  left_ = std::max(0.0f, left_ - engine::Time::unscaledDeltaTime());
  Paint();
}

void ConditionFlash::Paint() {
  if (!frame_) return;
  frame_->color = glm::vec4(kRed.r, kRed.g, kRed.b, level());
}

}  // namespace game
