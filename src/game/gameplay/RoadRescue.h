#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/RoadReset.h"

namespace game {

class RouteWaypoints;

// Watches the player's minibus for being stuck (RoadReset) while the drive runs, shows the
// "reset to road" button while the offer stands, and carries the reset out: the bus stands on the
// route's lane at rest, engine and gear as they were, and the camera is put behind it at once.
// The keyboard and the controller press the same button.
class RoadRescue : public engine::Component, public UsesDriveSession {
 public:
  struct Def {
    engine::Ref<engine::GameObject> offer;  // shown while the bus is stuck
    engine::Ref<engine::Button> button;     // inside `offer`: does the reset
    RoadReset::Def rule;
  };

  explicit RoadRescue(Def def = {}) : def_(std::move(def)), reset_(def_.rule) {}
  // The offer on the HUD's canvas, under the top bar: a line saying the bus is stuck with the
  // keys that reset it, and the button.
  static RoadRescue& Create(engine::Transform& canvas);

  bool offered() const { return reset_.offered(); }
  engine::Button* button() const { return def_.button.get(); }
  // Puts the bus on the road now; false when there is no bus or no route to put it on.
  bool ResetToRoad();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(bool on);
  RouteWaypoints* Route();

  Def def_;
  RoadReset reset_;
  engine::Ref<RouteWaypoints> route_;
  bool shown_ = true;  // so the first frame hides it
};

}  // namespace game
