#pragma once
#include "engine/Component.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The finish line: stops the player's minibus and ends the drive (success or failure by the
// income target). Acts once.
class Finisher : public engine::Component, public UsesDriveSession {
 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  bool used_ = false;
};

}  // namespace game
