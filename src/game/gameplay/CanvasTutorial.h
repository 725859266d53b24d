#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The first drive's three hints: start the engine, put the gear in D, release the handbrake. The
// controls advance it; it only goes forward and stays away once done.
class CanvasTutorial : public engine::Component, public UsesDriveSession {
 public:
  engine::Ref<engine::GameObject> step1;
  engine::Ref<engine::GameObject> step2;
  engine::Ref<engine::GameObject> step3;
  bool _done = false;

  void GoStep1();
  void GoStep2();
  void GoStep3();
  void Done();

 protected:
  // The first hint shows as soon as the drive's choice says this is the tutorial.
  void OnBound() override;

 private:
  static void Show(engine::Ref<engine::GameObject>& step, bool on) {
    if (step) step->SetActive(on);
  }
};

}  // namespace game
