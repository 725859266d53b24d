/*
 * Turns changes in the bus's state into sounds. Update polls the parts each frame, and each step
 * compares what it sees with the value remembered from the last frame, so a clip plays on a change
 * and not for as long as a state lasts. Crashes come through the player-collision event instead,
 * and the tyre squeal is a loop whose volume and pitch follow a smoothed level. A missing part
 * silences just the sounds that depend on it.
 */
#include "game/gameplay/BusSounds.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/SignLight.h"
#include "game/gameplay/Wiper.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundRecipes.h"
#include "physics/Collision.h"
#include "physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace game {
namespace {

constexpr float kGravity = 9.81f;
// Maps x linearly to 0…1 between the bounds, so 0.625 between 0.45 and 0.8 gives 0.5. Equal or
// reversed bounds give 0, which also avoids a division by zero.
float Ramp(float x, float from, float to) {
  return to > from ? std::clamp((x - from) / (to - from), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

void BusSounds::Bind(Parts parts) {
  parts_ = std::move(parts);
  // Set here as well as in Awake, so the squeal clip can be fetched even when Bind runs first.
  clips_ = &ClipCache::In(context());
  if (engine::AudioSource* tyres = parts_.tyres.get()) {
    tyres->clip = clips_->Builtin("squeal");
    tyres->loop = true;
  }
}

void BusSounds::Awake() {
  clips_ = &ClipCache::In(context());
  collisionListener_ = vehicle::VehicleRegistry::playerCollision().AddListener(
      [this](vehicle::CarController& car, const physics::Collision& collision) { OnCrash(car, collision); });
}

void BusSounds::OnDestroy() {
  // The listener captures this, so it must be gone before the component is. A negative handle
  // means none is registered.
  if (collisionListener_ >= 0) vehicle::VehicleRegistry::playerCollision().RemoveListener(collisionListener_);
  collisionListener_ = -1;
}

void BusSounds::Play(const engine::Ref<engine::AudioSource>& at, const engine::AudioClipPtr& clip, float volume) {
  if (engine::AudioSource* source = at.get(); source && clip) source->PlayOneShot(clip, volume);
}

void BusSounds::Update() {
  const float dt = engine::Time::deltaTime();
  Doors(dt);
  Indicators();
  Wipers();
  Brakes();
  Tyres();
}

void BusSounds::Doors(float dt) {
  PlayerCar* riders = parts_.riders.get();
  if (!riders) return;
  const int aboard = riders->PassengerCount();
  // The first look only learns how many ride (a bus that starts full opens no door).
  if (riders_ >= 0 && aboard != riders_) {
    // A second rider while the door is still open keeps it open a while longer.
    if (doorShutsIn_ < 0) Play(parts_.door, clips_->Builtin("door-open"));
    // Each change in the count restarts the countdown: with a delay of 1.1 s, a rider 0.5 s after
    // the first shuts the door about 1.6 s after it opened.
    doorShutsIn_ = def_.doorCloseDelay;
  }
  riders_ = aboard;
  // Crossing below zero plays the clip once; the value then stays negative, which marks the door
  // as shut.
  if (doorShutsIn_ >= 0 && (doorShutsIn_ -= dt) < 0) Play(parts_.door, clips_->Builtin("door-close"));
}

void BusSounds::Indicators() {
  SignLight* sign = parts_.indicators.get();
  if (!sign) return;
  const bool lit = sign->lampsLit();
  // Requiring an active side keeps the relay silent when the lamps go dark because the indicator
  // was switched off.
  if (lit != lampsLit_ && (sign->LeftActive() || sign->RightActive()))
    Play(parts_.cabin, clips_->Builtin(lit ? "indicator-on" : "indicator-off"));
  lampsLit_ = lit;
}

void BusSounds::Wipers() {
  Wiper* wiper = parts_.wipers.get();
  if (!wiper) return;
  // A sweep starts each time the blades turn round; switching off parks them without one.
  const bool up = wiper->dir == "up";
  // wipersOn_ is still last frame's state, so the frame in which the wipers are switched on plays
  // no sweep.
  if (wiper->Active() && wipersOn_ && up != wiperUp_) Play(parts_.cabin, clips_->Builtin("wiper"), 0.8f);
  wipersOn_ = wiper->Active();
  wiperUp_ = up;
}

void BusSounds::Brakes() {
  vehicle::CarController* car = parts_.car.get();
  if (!car) return;
  const float kmh = car->speed();
  const bool braking = car->inputs().brakeInput > 0.2f || car->inputs().handbrakeInput > 0.5f;
  if (kmh > def_.airAfterKmh) rolled_ = true;
  // Rearms 3 km/h above the squeal speed, at 15 with the defaults, so hovering around 12 does not
  // repeat the sound.
  if (kmh > def_.brakeSquealKmh + 3.0f) brakesSang_ = false;
  // Needs a downward crossing between two frames with the brake applied; braking begun below the
  // threshold stays silent.
  if (braking && !brakesSang_ && lastKmh_ > def_.brakeSquealKmh && kmh <= def_.brakeSquealKmh) {
    brakesSang_ = true;
    Play(parts_.body, clips_->Builtin("brake"), 0.6f);
  }
  // Coasting to a halt leaves rolled_ set, so the air is let go when the brake is next applied at
  // a standstill.
  if (rolled_ && kmh < def_.stopKmh && braking) {
    rolled_ = false;
    Play(parts_.body, clips_->Builtin("air-release"), 0.7f);
  }
  lastKmh_ = kmh;
}

void BusSounds::Tyres() {
  vehicle::CarController* car = parts_.car.get();
  engine::AudioSource* tyres = parts_.tyres.get();
  if (!car || !tyres) return;
  float target = 0.0f;
  physics::Rigidbody* body = car->rigidbody();
  if (body && car->groundedWheelCount() > 0 && car->speed() > def_.squealMinKmh) {
    const glm::vec3 v = body->velocity();
    const float forward = glm::dot(v, car->transform().forward());
    const float sideways = std::abs(glm::dot(v, car->transform().right()));
    // Cornering force: how fast the heading turns times the speed along it.
    const float lateralG = std::abs(forward * body->angularVelocity().y) / kGravity;
    // The stronger cause wins. At 10 m/s and 0.6 rad/s the turn gives about 0.61 g, a ramp of
    // 0.46; a slide reaches full level at 3.75 m/s.
    target = std::max(Ramp(lateralG, def_.squealFromG, def_.squealFullG),
                      Ramp(sideways, def_.squealSlideFrom, 2.5f * def_.squealSlideFrom));
  }
  // Rises fast, fades a little slower, so a wobble through a bend does not stutter.
  const float dt = engine::Time::deltaTime();
  const float rate = target > squeal_ ? 12.0f : 5.0f;
  squeal_ += (target - squeal_) * (1.0f - std::exp(-rate * dt));
  // The easing only approaches zero, so a small remainder is cut off to let the loop stop.
  if (squeal_ < 0.02f && target == 0.0f) squeal_ = 0.0f;
  if (squeal_ > 0.0f) {
    tyres->volume = 0.7f * squeal_;
    tyres->pitch = 0.9f + 0.2f * squeal_;
    if (!tyres->isPlaying()) tyres->Play();
  } else if (tyres->isPlaying()) {
    tyres->Stop();
  }
}

int BusSounds::CrashLevel(float speed) const {
  // Written as a negated comparison so that a NaN speed also counts as no crash.
  if (!(speed >= def_.crashMinSpeed)) return 0;
  const float k = Ramp(speed, def_.crashMinSpeed, def_.crashHardSpeed);
  // At or above the hard speed k is 1 and the product equals kCrashLevels, one step too many, so
  // min holds the result at the top level.
  return 1 + std::min(SoundRecipes::kCrashLevels - 1, static_cast<int>(k * SoundRecipes::kCrashLevels));
}

void BusSounds::OnCrash(vehicle::CarController& car, const physics::Collision& collision) {
  // The event is shared, so contacts of a car other than the bound one are dropped.
  if (&car != parts_.car.get()) return;
  const int level = CrashLevel(collision.relativeSpeed);
  if (level == 0) return;
  const float loud = 0.4f + 0.6f * Ramp(collision.relativeSpeed, def_.crashMinSpeed, def_.crashHardSpeed);
  Play(parts_.body, clips_->Crash(level), loud);
}

}  // namespace game
