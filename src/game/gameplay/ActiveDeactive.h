#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace game {

// A switching zone: when the player's minibus drives in, shows the objects of Activate and hides
// those of DeActive (barriers that open and close side streets as the route goes on). Acts once.
class ActiveDeactive : public engine::Component {
 public:
  // The level objects the trigger shows and hides, from the level file.
  struct Parts {
    std::vector<engine::Ref<engine::GameObject>> show;
    std::vector<engine::Ref<engine::GameObject>> hide;
  };

  ActiveDeactive() = default;
  explicit ActiveDeactive(Parts parts) : parts_(std::move(parts)) {}

 protected:
  void OnTriggerEnter(physics::Collider& other) override;

 private:
  // Destruction waits for the end of the frame; a second contact in the same step must not act.
  Parts parts_;
  bool used_ = false;
};

}  // namespace game
