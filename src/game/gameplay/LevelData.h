#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace game {

// One level file as read: the layout of a route on its map, before any object is built.
struct LevelData {
  struct Pose {
    glm::vec3 position{0.0f};
    float yaw = 0;  // degrees, 0 faces +Z, 90 faces +X
  };
  struct Zone {
    Pose pose;
    glm::vec3 size{0.0f};  // width across, height, length along the yaw
  };
  struct Waypoint {
    glm::vec3 position{0.0f};
    float speed = 0;  // km/h, 0 = the route's limit
  };
  struct Passenger {
    Pose pose;
    int gender = 0;
    float weight = 60;
  };
  struct Exitter {
    Zone zone;
    int number = 1;
  };
  struct FuelAdder {
    Zone zone;
    float addFuel = 0;
  };
  struct FuelStation {
    Zone zone;
    Pose respawn;
  };
  struct Object {
    std::string name;
    Pose pose;
    glm::vec3 size{3.0f, 1.2f, 0.5f};
    std::string color = "#D03A2F";
    bool solid = true;
    bool active = true;
  };
  struct SwitchZone {
    Zone zone;
    std::vector<std::string> activate;
    std::vector<std::string> deactivate;
  };

  std::string name;
  int route = 0;
  std::string map;
  float initialMoney = 0;
  float incomeTarget = 0;
  glm::vec2 feeRange{0.0f};
  float speedLimit = 40;
  // The waypoints run round: the last leads back into the first (the roam route's loop).
  bool loop = false;
  Pose spawnPoint;
  std::vector<Waypoint> waypoints;
  std::vector<Passenger> passengers;
  std::vector<Exitter> exitters;
  std::optional<Zone> finish;
  std::vector<FuelAdder> fuelAdders;
  std::vector<FuelStation> fuelStations;
  std::vector<Object> objects;
  std::vector<SwitchZone> switchZones;
};

}  // namespace game
