#include "game/gameplay/CanvasTutorial.h"

#include "game/data/Pool.h"

namespace game {

void CanvasTutorial::Awake() {
  if (Pool::IsTutorial) GoStep1();
}

void CanvasTutorial::GoStep1() { Show(step1, true); }

void CanvasTutorial::GoStep2() {
  if (!Pool::IsTutorial || _done) return;
  Show(step1, false);
  Show(step2, true);
}

void CanvasTutorial::GoStep3() {
  if (!Pool::IsTutorial || _done) return;
  Show(step2, false);
  Show(step3, true);
}

void CanvasTutorial::Done() {
  if (!Pool::IsTutorial) return;
  _done = true;
  Show(step1, false);
  Show(step2, false);
  Show(step3, false);
}

}  // namespace game
