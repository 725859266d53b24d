#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteLine.h"

namespace game {

// Decides, from where the minibus is and how fast it goes, what the stop guidance shows: which
// stops get a box on the road (a waiting person's while a seat is free; the next drop-off zone
// while someone is seated who it could ask; the zone just driven through while a rider calls for
// the stop), which stop the prompt speaks for and what it says (too fast, too far, or the right
// spot), and how far it is to the next stop. It only reads the passengers' own numbers
// (Passenger::BoardingRules) and measures distances the way the passengers do; it changes nothing.
class StopGuide {
 public:
  struct Def {
    float approachDistance = 30;  // m from a stop at which the prompt starts to speak for it
    float passedDistance = 10;    // m behind the minibus a stop still counts as coming (it may back up)
  };
  enum class Advice { None, TooFast, TooFar, Ready };
  enum class Kind { None, Rider, Zone };

  // A box on the road: centre on the ground, its axes (horizontal, unit) and half its size.
  struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 forward{0, 0, 1};
    glm::vec2 half{0.0f};  // x across, y along
    // Horizontal distance from a place to the box; 0 inside.
    float DistanceTo(const glm::vec3& place) const;
  };

  struct Bus {
    glm::vec3 position{0.0f};
    glm::vec3 door{0.0f};
    float speed = 0;  // km/h
    bool seatFree = true;
    int seated = 0;        // riders in their seats, whom a drop-off zone may ask
    int wantOff = 0;       // riders calling for the stop
    float along = 0;       // m along the route
    bool onRoute = false;  // false: no route to measure along (straight lines are used)
  };
  struct Rider {
    glm::vec3 position{0.0f};
    bool waiting = false;  // awake and not aboard: waiting, waving or walking to the door
    float along = 0;
  };
  struct Zone {
    Box box;
    bool used = false;  // driven into already (the zone is gone)
    float along = 0;    // of its centre
  };
  struct Result {
    Advice advice = Advice::None;
    Kind focus = Kind::None;
    int index = -1;                // of the rider or zone the prompt speaks for
    std::vector<char> riderShown;  // a box at each rider, by index
    std::vector<char> zoneShown;
    float nextStop = -1;  // m to the next stop; below 0 when there is none
  };

  StopGuide() = default;
  explicit StopGuide(Def def, Passenger::Rules rules = Passenger::BoardingRules()) : def_(def), rules_(rules) {}
  const Def& def() const { return def_; }
  const Passenger::Rules& rules() const { return rules_; }

  // `lastUsed` is the zone driven into most recently (-1: none yet).
  void Decide(const Bus& bus, const std::vector<Rider>& riders, const std::vector<Zone>& zones, int lastUsed,
              Result& out) const;

  // Where the minibus must stand for a waiting person to walk to its door: the stretch of the
  // lane (the route's line at `spot`) in which the door comes within the walking distance of
  // `rider`. `doorRight` is how far the door sits right of the minibus's middle (negative on the
  // left); the box is as wide as the minibus measured to its door on both sides.
  Box RiderBox(const glm::vec3& rider, const RouteLine::Spot& spot, float doorRight) const;
  // The floor of a drop-off zone's trigger: `center` and `size` in the zone's frame.
  static Box ZoneBox(const glm::vec3& position, const glm::vec3& right, const glm::vec3& forward,
                     const glm::vec3& center, const glm::vec3& size);

 private:
  // m to a stop spanning `nearAlong`…`farAlong` of the route (straight to `at` off a route); below
  // 0 once the minibus has left it behind.
  float Ahead(const Bus& bus, const glm::vec3& at, float nearAlong, float farAlong) const;
  Def def_;
  Passenger::Rules rules_;
};

}  // namespace game
