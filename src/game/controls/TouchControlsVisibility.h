#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

// Takes the on-screen pedals, steering and gear lever off the screen while the player drives with
// the keyboard or a controller, and brings them back at the first touch or click on the screen.
// Hidden controls are only see-through and stay where they are, so the keys (which work through
// them) go on driving and the first touch works the control it lands on. The setting kPinKey keeps them on the screen
// whatever is used.
class TouchControlsVisibility : public engine::Component {
 public:
  static constexpr const char* kPinKey = "Setting.PinTouchControls";

  explicit TouchControlsVisibility(std::vector<engine::Ref<engine::GameObject>> controls = {})
      : controls_(std::move(controls)) {}

  bool shown() const { return shown_; }
  // The setting as stored: 1 keeps the controls on the screen.
  static bool Pinned();
  static void SetPinned(bool pinned);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Apply(bool shown);
  std::vector<engine::Ref<engine::GameObject>> controls_;
  std::vector<engine::Ref<engine::CanvasGroup>> hiders_;
  bool shown_ = true;
};

}  // namespace game
