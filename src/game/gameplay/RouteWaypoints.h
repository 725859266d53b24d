#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"

namespace game {

// The line a route follows, in driving order, on the level's root: what the guidance and the
// autopilot steer by. It does nothing by itself.
class RouteWaypoints : public engine::Component {
 public:
  struct Waypoint {
    glm::vec3 position{0.0f};
    // km/h to slow to from the previous waypoint on; 0 means the route's speed limit.
    float speed = 0;
  };

  // The waypoints, read like a vector. Every change goes through here and gives the list a new
  // version, so what is worked out from the waypoints can be kept until that moves.
  class List {
   public:
    List() = default;
    List& operator=(std::initializer_list<Waypoint> items) {
      items_.assign(items);
      Changed();
      return *this;
    }
    void assign(std::vector<Waypoint> items) {
      items_ = std::move(items);
      Changed();
    }
    void push_back(const Waypoint& w) {
      items_.push_back(w);
      Changed();
    }
    void clear() {
      items_.clear();
      Changed();
    }
    void set(size_t i, const Waypoint& w) {
      items_[i] = w;
      Changed();
    }

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const Waypoint& operator[](size_t i) const { return items_[i]; }
    const Waypoint& front() const { return items_.front(); }
    const Waypoint& back() const { return items_.back(); }
    std::vector<Waypoint>::const_iterator begin() const { return items_.begin(); }
    std::vector<Waypoint>::const_iterator end() const { return items_.end(); }

    // A token made afresh at each change, so two lists (or one list before and after a change)
    // have the same version only when they were copied from one another. Whoever keeps a version
    // to compare against later holds the token, so its address cannot come back for another list.
    using Version = std::shared_ptr<const void>;
    const Version& version() const { return version_; }

   private:
    void Changed() { version_ = std::make_shared<char>(); }
    std::vector<Waypoint> items_;
    Version version_ = std::make_shared<char>();
  };

  // The route's rules from the level file.
  struct Def {
    // km/h the autopilot keeps below.
    float speedLimit = 40;
    // The last waypoint leads back into the first (the roam route).
    bool loop = false;
  };

  RouteWaypoints() = default;
  explicit RouteWaypoints(Def def, std::vector<Waypoint> waypoints = {}) : def_(def) {
    waypoints_.assign(std::move(waypoints));
  }

  const List& waypoints() const { return waypoints_; }
  // Changes to the line (tools and tests that draw a route); each gives the list a new version.
  List& editWaypoints() { return waypoints_; }
  float speedLimit() const { return def_.speedLimit; }
  bool loop() const { return def_.loop; }

  // Index of the waypoint nearest to a point (horizontally); -1 when there are none.
  int Nearest(const glm::vec3& point) const;

 private:
  Def def_;
  List waypoints_;
};

}  // namespace game
