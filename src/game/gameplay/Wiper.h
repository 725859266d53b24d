#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"
#include "game/gameplay/IVehicleAccessories.h"

namespace game {

// The windscreen wipers: while on, both arms sweep 55° one way then back, one sweep every half
// second (the first one a second after the first switch-on). Off puts the arms back to rest.
class Wiper : public engine::Component, public IWiper {
 public:
  static constexpr float kSweepAngle = 55;
  static constexpr float kSweepSeconds = 0.5f;

  // The two arms, bound once when the vehicle is built.
  void Bind(engine::GameObject* left, engine::GameObject* right) {
    wiperL = left;
    wiperR = right;
  }
  engine::GameObject* armLeft() const { return wiperL.get(); }
  engine::GameObject* armRight() const { return wiperR.get(); }

  bool Active() const { return active_; }
  // Whether the last sweep went up the glass (the next one comes back down).
  bool sweptUp() const { return sweptUp_; }
  // s until the next sweep starts while on.
  float untilNextSweep() const { return timer_; }
  void SetActive(bool on) override;
  // Back to the resting pose the arms had, relative to the bus, before their first sweep.
  void ResetPos();
  void Rotate();

 protected:
  void Start() override;
  void Update() override;

 private:
  void CaptureRest();

  engine::Ref<engine::GameObject> wiperL;
  engine::Ref<engine::GameObject> wiperR;
  bool active_ = false;
  bool sweptUp_ = false;
  float timer_ = 1.0f;
  bool restKnown_ = false;
  glm::quat restL_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat restR_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Tween sweepL_;
  engine::Tween sweepR_;
};

}  // namespace game
