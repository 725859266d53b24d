#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The finish window: on to the next route (or the last-route message on route 15), back to the
// lobby, or half the drive's earnings again for watching an advert, once.
class CanvasFinish : public engine::Component, public UsesDriveSession {
 public:
  static constexpr int kRouteCount = 15;

  // The window's buttons, made by GameplayHud::Build.
  struct Parts {
    engine::Ref<engine::Button> nextRoute;
    engine::Ref<engine::Button> exit;
    engine::Ref<engine::Button> doubleIncome;  // the advert for half the earnings again
  };

  explicit CanvasFinish(Parts parts) : parts_(std::move(parts)) {}
  const Parts& parts() const { return parts_; }

  bool NextLevelAvail() const;

 protected:
  // The window's object is shown for the first time at the finish: that is when it is set up.
  void Awake() override;

 private:
  Parts parts_;
};

}  // namespace game
