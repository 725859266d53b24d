#include "game/data/TimerManager.h"

#include "engine/Time.h"
#include "game/data/Pool.h"

namespace game {

void TimerManager::Step(float deltaTime) {
  // The window closes once the timer has run 0.05 s below zero, then the next 5 s wait starts.
  if (Pool::CheckPlayerTimer <= -0.05f) Pool::CheckPlayerTimer = 5.0f;
  else Pool::CheckPlayerTimer -= deltaTime;
  if (Pool::TimeExitPassenger > 0) Pool::TimeExitPassenger -= deltaTime;
}

void TimerManager::Awake() { Pool::CheckPlayerTimer = 0; }

void TimerManager::Update() { Step(engine::Time::deltaTime()); }

}  // namespace game
