#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteLine.h"
#include "game/gameplay/StopGuide.h"

namespace engine {
class AudioSource;
class Image;
class Transform;
}  // namespace engine

namespace game {

class Exitter;
class RouteWaypoints;
class StopMarker;
class StopPrompt;

// Shows the player where and how to stop: a box on the road at each waiting person and at the
// drop-off zone that matters, the "Stop here" prompt with its reason, the next stop's distance,
// and a chime with a flash of the box and of the HUD's rider count when someone boards or gets
// off. It reads the level's people and zones and the minibus each frame and leaves them alone;
// what to show is StopGuide's decision. It finds what it marks under the object that carries the
// route, once that is placed.
class StopGuidance : public engine::Component, public UsesDriveSession {
 public:
  // The prompt on the HUD, the parent of the boxes in the world, and the HUD's rider box (may be
  // null) that flashes with each boarding and fare.
  struct Parts {
    engine::Ref<StopPrompt> prompt;
    engine::Ref<engine::GameObject> markers;
    engine::Ref<engine::Image> passengerBox;
  };
  static constexpr float kPulseSeconds = 0.6f;

  // A guidance object under `world` with its boxes' holder, and the prompt on `hudCanvas`.
  static StopGuidance& Create(engine::Transform& hudCanvas, engine::Transform& world, engine::Image* passengerBox,
                              StopGuide::Def def = {});

  StopGuidance() = default;
  StopGuidance(StopGuide::Def def, Parts parts) : guide_(def), parts_(std::move(parts)) {}

  const StopGuide::Result& result() const { return result_; }
  // The boxes on the road this frame.
  std::vector<StopMarker*> shownMarkers() const;
  int boardings() const { return boardings_; }
  int departures() const { return departures_; }
  engine::AudioSource* source() const { return source_.get(); }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct RiderTrack {
    engine::Ref<Passenger> who;
    glm::vec3 at{0.0f};  // where they waited: their box stays put while they walk
    RouteLine::Spot spot;
    Passenger::Status last = Passenger::Status::OFF;
    engine::Ref<StopMarker> marker;
  };
  struct ZoneTrack {
    engine::Ref<Exitter> zone;
    engine::Ref<StopMarker> marker;
  };
  void Collect();
  void Gather(const PlayerCar& car);
  void Show(const PlayerCar& car);
  void Keep(engine::Ref<StopMarker>& marker, bool wanted);
  void HideAll();
  void Pulse();

  StopGuide guide_;
  Parts parts_;
  engine::Ref<engine::AudioSource> source_;
  engine::AudioClipPtr boardClip_, leaveClip_;

  engine::Ref<RouteWaypoints> route_;
  float nextCollect_ = 0;
  RouteLine line_;
  int hint_ = -1;
  std::vector<RiderTrack> riders_;
  std::vector<ZoneTrack> zoneTracks_;
  int lastUsed_ = -1;
  std::vector<engine::Ref<StopMarker>> spare_;

  // This frame's input and decision, kept to reuse their storage.
  StopGuide::Bus bus_;
  std::vector<StopGuide::Rider> riderInput_;
  std::vector<StopGuide::Zone> zoneInput_;
  StopGuide::Result result_;

  int boardings_ = 0, departures_ = 0;
  float pulseEnd_ = -1;
  glm::vec4 boxColor_{0.0f};
};

}  // namespace game
