#pragma once
#include "engine/GameObject.h"

namespace benchrender {

// A route's worth of city for the renderer to chew on: a grid of blocks and towers in a handful of
// looks (static), lamps, and vehicles and people (moving) in front of a camera above the street.
// `moving` vehicles drive a little each frame through Step.
class BusyCity {
 public:
  void Build(int blocksPerSide = 40, int vehicles = 25, int people = 40);
  // Moves the vehicles and the camera along the street, as a drive would.
  void Step(float seconds);

 private:
  std::vector<engine::GameObject*> vehicles_;
  engine::GameObject* camera_ = nullptr;
  float t_ = 0.0f;
};

}  // namespace benchrender
