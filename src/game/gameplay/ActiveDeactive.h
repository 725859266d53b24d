#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// A switching zone: when the player's minibus drives in, shows the objects of Activate and hides
// those of DeActive (barriers that open and close side streets as the route goes on). Acts once.
class ActiveDeactive : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> Activate;
  std::vector<engine::Ref<engine::GameObject>> DeActive;

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  bool used_ = false;
};

}  // namespace game
