#include "game/gameplay/TimerManager.h"

#include "engine/Time.h"

namespace game {

void TimerManager::Step(float deltaTime) {
  // The window closes once the timer has run 0.05 s below zero, then the next 5 s wait starts.
  if (checkPlayerTimer_ <= -0.05f) checkPlayerTimer_ = 5.0f;
  else checkPlayerTimer_ -= deltaTime;
  if (timeExitPassenger_ > 0) timeExitPassenger_ -= deltaTime;
}

void TimerManager::Awake() { checkPlayerTimer_ = 0; }

void TimerManager::Update() { Step(engine::Time::deltaTime()); }

}  // namespace game
