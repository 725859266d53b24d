/*
 * Turns the level's riders and drop-off zones and the minibus's state into boxes on the road, a
 * prompt, chimes and a colour pulse. Each LateUpdate runs Collect, then Gather, StopGuide's Decide
 * and Show; without a car or a route HideAll replaces the last three. Riders and their input share
 * indices, as do zones and theirs, and the decision is read back by the same indices. Boardings
 * and departures are noticed as a change of status between two frames.
 */
#include "game/hud/StopGuidance.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "game/gameplay/Exitter.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/RouteWaypoints.h"
#include "game/hud/StopMarker.h"
#include "game/hud/StopPrompt.h"
#include "game/sound/SoundMixers.h"
#include "game/sound/StopChime.h"

namespace game {
namespace {
constexpr float kCollectInterval = 0.5f;  // s between looks for the route's level
constexpr glm::vec4 kPulseColor{0.20f, 0.72f, 0.32f, 0.95f};

// RUN counts as waiting too, so a rider stays in the guide's input until the status leaves these
// three.
bool Waiting(Passenger::Status s) {
  return s == Passenger::Status::IDLE || s == Passenger::Status::WAITSTOP || s == Passenger::Status::RUN;
}
}  // namespace

StopGuidance& StopGuidance::Create(engine::Transform& hudCanvas, engine::Transform& world, engine::Image* passengerBox,
                                   StopGuide::Def def) {
  engine::BuildScope scope;
  StopPrompt& prompt = StopPrompt::Build(hudCanvas);
  engine::GameObject& go = engine::GameObject::Create("StopGuidance", &world);
  engine::GameObject& markers = engine::GameObject::Create("StopMarkers", &go.transform());
  return go.AddComponent<StopGuidance>(def, Parts{&prompt, &markers, passengerBox});
}

void StopGuidance::Awake() {
  auto& source = gameObject().AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 0.0f;
  source.outputMixerGroup = &SoundMixers::Game();
  source_ = &source;
  boardClip_ = StopChime::Board();
  leaveClip_ = StopChime::Leave();
}

std::vector<StopMarker*> StopGuidance::shownMarkers() const {
  std::vector<StopMarker*> out;
  auto add = [&out](const engine::Ref<StopMarker>& m) {
    if (m && m->gameObject().activeSelf()) out.push_back(m.get());
  };
  for (const auto& r : riders_) add(r.marker);
  for (const auto& z : zoneTracks_) add(z.marker);
  return out;
}

void StopGuidance::Collect() {
  // Nothing is searched again while the route lives; once its reference reads null, the next call
  // clears the old level and looks for a new one.
  if (route_) return;
  if (!riders_.empty() || !zoneTracks_.empty()) {
    // The level went away (a restart builds a new one): what was marked is gone with it.
    HideAll();
    // HideAll hands boxes back through the references held in these lists, so it has to run before
    // they are emptied.
    riders_.clear();
    zoneTracks_.clear();
    zoneInput_.clear();
    // Both are indices into the old level's zones and route segments and would point at the wrong
    // ones in the next.
    lastUsed_ = -1;
    hint_ = -1;
  }
  // Unscaled time keeps the search going while game time is stopped. A miss at 10.0 s allows the
  // next look at 10.5 s.
  float now = engine::Time::unscaledTime();
  if (now < nextCollect_) return;
  nextCollect_ = now + kCollectInterval;
  RouteWaypoints* route = engine::FindObjectOfType<RouteWaypoints>();
  if (!route) return;
  route_ = route;
  std::vector<glm::vec3> points;
  for (const auto& w : route->waypoints()) points.push_back(w.position);
  // The line must be taken before the loops below, which locate riders and zones on it.
  line_.Take(points);
  engine::GameObject& level = route->gameObject();
  for (Passenger* p : level.GetComponentsInChildren<Passenger>(true)) {
    glm::vec3 at = p->transform().position();
    // Starting from the present status keeps someone already seated from counting as a boarding in
    // the next Gather.
    riders_.push_back({p, at, line_.Locate(at), p->status(), {}});
  }
  for (Exitter* e : level.GetComponentsInChildren<Exitter>(true)) {
    const physics::BoxCollider* area = e->area();
    if (!area) continue;
    const engine::Transform& t = e->transform();
    StopGuide::Box box = StopGuide::ZoneBox(t.position(), t.right(), t.forward(), area->center(), area->size());
    // The two lists grow together, and a zone without an area enters neither, so index i means the
    // same zone in both.
    zoneTracks_.push_back({e, {}});
    zoneInput_.push_back({box, false, line_.Locate(box.center).along});
  }
}

void StopGuidance::Gather(const PlayerCar& car) {
  const engine::Transform& body = car.transform();
  bus_.position = body.position();
  // Without a door the body's position stands in, which makes the sideways door offset in Show
  // zero.
  bus_.door = car.Door() ? car.Door()->transform().position() : bus_.position;
  bus_.speed = car.Speed();
  bus_.seatFree = car.SeatAvailable();
  bus_.seated = bus_.wantOff = 0;
  for (const auto& ref : car.passengers()) {
    if (!ref) continue;
    // Someone who boarded before the level was looked through sits under the minibus, not the level.
    bool known = false;
    for (const auto& r : riders_) known = known || r.who.get() == ref.get();
    // The current status is also the last one here, so this boarding is not counted, but getting
    // off later is.
    if (!known) riders_.push_back({ref, ref->transform().position(), {}, ref->status(), {}});
    if (ref->status() == Passenger::Status::SIT) ++bus_.seated;
    if (ref->status() == Passenger::Status::WAITSTOPEXIT) ++bus_.wantOff;
  }
  bus_.onRoute = !line_.empty();
  if (bus_.onRoute) {
    RouteLine::Spot spot = line_.Follow(bus_.position, hint_);
    hint_ = spot.segment;
    bus_.along = spot.along;
  }

  riderInput_.resize(riders_.size());
  for (size_t i = 0; i < riders_.size(); ++i) {
    RiderTrack& r = riders_[i];
    Passenger* p = r.who.get();
    // A rider whose object is gone reads as RUNAWAY, so one that vanishes while in WAITSTOPEXIT
    // still counts as a departure.
    Passenger::Status now = p ? p->status() : Passenger::Status::RUNAWAY;
    // Going back from WAITSTOPEXIT to SIT is not a new boarding, hence the second exclusion.
    if (now == Passenger::Status::SIT && r.last != Passenger::Status::SIT &&
        r.last != Passenger::Status::WAITSTOPEXIT) {
      ++boardings_;
      if (source_ && boardClip_) source_->PlayOneShot(boardClip_);
      // The flash has to start before Show, where Keep would otherwise take the box away from a
      // rider no longer waiting.
      if (r.marker) r.marker->Flash();
      Pulse();
    }
    if (now == Passenger::Status::RUNAWAY && r.last == Passenger::Status::WAITSTOPEXIT) {
      ++departures_;
      if (source_ && leaveClip_) source_->PlayOneShot(leaveClip_);
      // The zone loop runs further down, so this is the zone found gone in an earlier frame, or -1
      // if there was none.
      if (lastUsed_ >= 0 && zoneTracks_[lastUsed_].marker) zoneTracks_[lastUsed_].marker->Flash();
      Pulse();
    }
    r.last = now;
    riderInput_[i] = {r.at, p && Waiting(now), r.spot.along};
  }

  for (size_t i = 0; i < zoneTracks_.size(); ++i) {
    // A zone is gone once it has asked its riders.
    if (!zoneTracks_[i].zone && !zoneInput_[i].used) {
      // The flag lets each zone through once, so lastUsed_ stays on the latest one to go; of two
      // in the same frame the higher index wins.
      zoneInput_[i].used = true;
      lastUsed_ = static_cast<int>(i);
    }
  }
}

// Brings a marker in line with `wanted`: takes a spare one or creates it when needed, and
// otherwise switches it off and returns it to the spares. A flashing marker is held until its
// flash ends.
void StopGuidance::Keep(engine::Ref<StopMarker>& marker, bool wanted) {
  if (wanted || (marker && marker->flashing())) {
    if (marker) return;
    // Spares whose object has since been destroyed read as null and are dropped until a live one
    // turns up.
    while (!spare_.empty() && !marker) {
      marker = spare_.back();
      spare_.pop_back();
    }
    if (!marker && parts_.markers) marker = &StopMarker::Create(parts_.markers->transform());
    if (marker) marker->gameObject().SetActive(true);
    return;
  }
  if (!marker) return;
  marker->gameObject().SetActive(false);
  spare_.push_back(marker);
  // Clearing the reference leaves the spare list as the marker's one holder, so two tracks cannot
  // share it.
  marker = engine::Ref<StopMarker>();
}

void StopGuidance::Show(const PlayerCar& car) {
  // Signed distance of the door along the minibus's right: 1.2 for a door 1.2 to the right,
  // negative on the left.
  const float doorRight = glm::dot(bus_.door - bus_.position, car.transform().right());
  const bool ready = result_.advice == StopGuide::Advice::Ready;
  for (size_t i = 0; i < riders_.size(); ++i) {
    RiderTrack& r = riders_[i];
    Keep(r.marker, result_.riderShown[i] != 0);
    if (!r.marker) continue;
    // A box that flashes for someone who just boarded keeps its place.
    if (result_.riderShown[i]) {
      StopGuide::Box box = guide_.RiderBox(r.at, r.spot, doorRight);
      r.marker->Place(box, glm::dot(r.at - box.center, box.right) > 0);
    }
    // The kind is compared as well as the index, since rider 2 and zone 2 carry the same number.
    bool focus = ready && result_.focus == StopGuide::Kind::Rider && result_.index == static_cast<int>(i);
    r.marker->SetLook(focus ? StopMarker::Look::Ready : StopMarker::Look::Rider);
  }
  for (size_t i = 0; i < zoneTracks_.size(); ++i) {
    ZoneTrack& z = zoneTracks_[i];
    Keep(z.marker, result_.zoneShown[i] != 0);
    if (!z.marker) continue;
    // Riders get off on the door's side of a minibus driving along the zone.
    const StopGuide::Box& box = zoneInput_[i].box;
    // With the door on the right and the minibus's right along the box's, this is true; driving
    // the zone the other way flips the dot product's sign and gives false.
    z.marker->Place(box, (doorRight > 0) == (glm::dot(car.transform().right(), box.right) >= 0));
    bool focus = ready && result_.focus == StopGuide::Kind::Zone && result_.index == static_cast<int>(i);
    z.marker->SetLook(focus ? StopMarker::Look::Ready : StopMarker::Look::Zone);
  }
  if (parts_.prompt) {
    parts_.prompt->Show(result_.advice, result_.focus);
    parts_.prompt->ShowDistance(result_.nextStop);
  }
}

void StopGuidance::HideAll() {
  for (auto& r : riders_) Keep(r.marker, false);
  for (auto& z : zoneTracks_) Keep(z.marker, false);
  if (parts_.prompt) {
    parts_.prompt->Show(StopGuide::Advice::None, StopGuide::Kind::None);
    parts_.prompt->ShowDistance(-1);
  }
}

void StopGuidance::Pulse() {
  if (!parts_.passengerBox) return;
  // The resting colour is saved only when no pulse is running; a second pulse would otherwise save
  // a half-blended colour and leave the box tinted.
  if (pulseEnd_ < 0) boxColor_ = parts_.passengerBox->color;
  pulseEnd_ = engine::Time::time() + kPulseSeconds;
}

void StopGuidance::LateUpdate() {
  Collect();
  PlayerCar* car = playerCar();
  if (!car || !route_) {
    HideAll();
  } else {
    Gather(*car);
    guide_.Decide(bus_, riderInput_, zoneInput_, lastUsed_, result_);
    Show(*car);
  }
  // Outside the branch above, so a pulse under way still finishes when the minibus or route is
  // gone.
  if (engine::Image* box = parts_.passengerBox.get(); box && pulseEnd_ >= 0) {
    // Falls from 1 to 0 over the pulse: with 0.15 s of 0.6 s left it is 0.25, a quarter of the
    // pulse colour.
    float left = (pulseEnd_ - engine::Time::time()) / kPulseSeconds;
    if (left > 0) {
      box->color = glm::mix(boxColor_, kPulseColor, left);
    } else {
      // Puts back the exact saved colour, and -1 marks that no pulse is running.
      box->color = boxColor_;
      pulseEnd_ = -1;
    }
  }
}

}  // namespace game
