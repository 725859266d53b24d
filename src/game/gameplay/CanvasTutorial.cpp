/*
 * Shows one hint object at a time, hiding the previous step before the next appears; outside a
 * tutorial drive these calls change nothing on screen.
 */
#include "game/gameplay/CanvasTutorial.h"


namespace game {

void CanvasTutorial::OnBound() {
  session()->SetTutorial(this);
  if (Choice().tutorial && !_done) GoStep1();
}

void CanvasTutorial::GoStep1() { Show(step1, true); }

void CanvasTutorial::GoStep2() {
  if (!Choice().tutorial || _done) return;
  Show(step1, false);
  Show(step2, true);
}

void CanvasTutorial::GoStep3() {
  if (!Choice().tutorial || _done) return;
  Show(step2, false);
  Show(step3, true);
}

void CanvasTutorial::Done() {
  if (!Choice().tutorial) return;
  // Later step calls then return early.
  _done = true;
  Show(step1, false);
  Show(step2, false);
  Show(step3, false);
}

}  // namespace game
