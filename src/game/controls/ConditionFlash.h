#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
}

namespace game {

// Draws the eye to the condition bar after a crash: a red frame over the bar blinks a few times
// and fades, harder and longer the harder the crash. It adds its frame over the bar it is put on
// and only ever changes that frame, so the bar and its readout stay the dashboard's.
class ConditionFlash : public engine::Component {
 public:
  struct Def {
    float seconds = 0.9f;  // the blinking of the hardest crash; a light knock gets half
    int blinks = 3;
  };

  ConditionFlash() = default;
  explicit ConditionFlash(Def def) : def_(def) {}

  // A crash of `strength` 0 … 1.
  void Flash(float strength);
  bool flashing() const { return left_ > 0.0f; }
  // The frame's opacity now, 0 … 1.
  float level() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Paint();
  Def def_;
  engine::Ref<engine::Image> frame_;
  float length_ = 0.0f;
  float left_ = 0.0f;
  float strength_ = 0.0f;
};

}  // namespace game
