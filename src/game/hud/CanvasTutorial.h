#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"
#include "vehicle/DriveControls.h"

namespace game {

// The first drive's three hints: start the engine, put the gear in D, release the handbrake. It
// listens to the player's vehicle's DriveControls (whichever way they were set); it only goes
// forward and stays away once done.
class CanvasTutorial : public engine::Component, public UsesDriveSession {
 public:
  // The three hints' objects, given when it is made.
  explicit CanvasTutorial(engine::GameObject* step1 = nullptr, engine::GameObject* step2 = nullptr,
                          engine::GameObject* step3 = nullptr)
      : step1(step1), step2(step2), step3(step3) {}

  bool done() const { return done_; }
  void GoStep1();
  void GoStep2();
  void GoStep3();
  void Done();
  // Follows `controls` from now on (the player's vehicle's, as it changes).
  void Listen(vehicle::DriveControls* controls);

 protected:
  // The first hint shows as soon as the drive's choice says this is the tutorial.
  void OnBound() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Heard(vehicle::DriveControls::Change change);
  static void Show(engine::Ref<engine::GameObject>& step, bool on) {
    if (step) step->SetActive(on);
  }
  engine::Ref<engine::GameObject> step1;
  engine::Ref<engine::GameObject> step2;
  engine::Ref<engine::GameObject> step3;
  bool done_ = false;
  int reached_ = 0;  // the furthest step shown
  vehicle::DriveControls::Subscription controls_;
  int vehicleListener_ = 0;
};

}  // namespace game
