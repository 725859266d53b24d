#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Transform;
}

namespace game::ads {

// The persistent object the house ads live on: a canvas above every other (banners and
// full-screen ads cover the game's own windows, loading screen included) and the clock of the
// SDK's timers. Timers run on real time, because ads load and count down while a drive is paused.
class HouseAdHost : public engine::Component {
 public:
  static constexpr int kSortOrder = 30000;

  // The live host, made (and kept across scene loads) on first use.
  static HouseAdHost& Get();
  static HouseAdHost* Find();

  // Runs `action` on the main thread after `seconds` of real time, in the order asked.
  void After(float seconds, std::function<void()> action);
  engine::Transform& canvasTransform();
  // Closes every full-screen ad on the screen whose close button shows, as a press of that
  // button would (the ad reports its close); ads still counting down stay. Returns how many.
  int DismissShowing();

  // The full-screen ad being shown, if any (one at a time).
  const void* fullScreenOwner() const { return fullScreenOwner_; }
  void SetFullScreenOwner(const void* owner) { fullScreenOwner_ = owner; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Timer {
    double due;
    long order;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  long nextOrder_ = 0;
  const void* fullScreenOwner_ = nullptr;
};

}  // namespace game::ads
