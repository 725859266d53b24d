#pragma once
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

  engine::Ref<engine::Button> btnNextLevel;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnX2;

  bool NextLevelAvail() const;

 protected:
  // The window's object is shown for the first time at the finish: that is when it is set up.
  void Awake() override;
};

}  // namespace game
