/*
 * Blinks the lamps by scaling them to 1 or 0, with one timer and one on/off state driving both
 * sides.
 */
#include "game/gameplay/SignLight.h"

#include "engine/Time.h"

namespace game {

void SignLight::Scale(const std::vector<engine::Ref<engine::GameObject>>& lamps, float s) {
  for (auto& l : lamps)
    if (l) l->transform().SetLocalScale(glm::vec3(s));
}

void SignLight::SetLeftActive(bool on) {
  leftActive = on;
  // Update leaves an inactive side alone, so lamps caught in their lit half have to be put out
  // here.
  if (!on) Scale(Left_Light, 0);
}

void SignLight::SetRightActive(bool on) {
  rightActive = on;
  if (!on) Scale(Right_Light, 0);
}

void SignLight::Update() {
  timerBlink -= engine::Time::deltaTime();
  if (timerBlink <= 0) {
    timerBlink = kBlink;
    lightOn = !lightOn;
  }
  float s = lightOn ? 1.0f : 0.0f;
  if (leftActive) Scale(Left_Light, s);
  if (rightActive) Scale(Right_Light, s);
}

}  // namespace game
