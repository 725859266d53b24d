#pragma once
#include <glm/glm.hpp>
#include <utility>

#include "engine/GameObject.h"
#include "traffic/LaneGraph.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficNetwork.h"

namespace traffictest {

// A square ring road of four straight lanes (clockwise seen from above), `side` metres a side,
// each lane leading into the next: the simplest network a car can drive round for ever.
inline traffic::LaneGraph Ring(float side, float speedLimit = 40.0f) {
  traffic::LaneGraph g;
  glm::vec3 c[4] = {{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    traffic::LaneGraph::Lane lane;
    lane.points = {c[i], c[(i + 1) % 4]};
    lane.speedLimit = speedLimit;
    lane.next = {(i + 1) % 4};
    g.lanes.push_back(lane);
  }
  return g;
}

// A straight lane along +Z from z = 0 to `length` ending at a light (junction 0, phase 0), then a
// lane on beyond it.
inline traffic::LaneGraph StraightWithLight(float length, float green, float yellow, float allRed, float offset) {
  traffic::LaneGraph g;
  traffic::LaneGraph::Lane in, out;
  in.points = {{0, 0, 0}, {0, 0, length}};
  in.next = {1};
  in.signal = 0;
  out.points = {{0, 0, length}, {0, 0, length + 200}};
  g.lanes = {in, out};
  traffic::LaneGraph::Junction j;
  j.position = {0, 0, length + 5};
  j.green = green;
  j.yellow = yellow;
  j.allRed = allRed;
  j.offset = offset;
  g.junctions = {j};
  g.signals = {{0, 0, {3, 0, length}, 0.0f}};
  return g;
}

struct Scene {
  traffic::TrafficNetwork* network = nullptr;
  traffic::TrafficManager* manager = nullptr;
  engine::GameObject* player = nullptr;
};

inline Scene Make(traffic::LaneGraph graph, glm::vec3 playerAt, traffic::TrafficManager::Def def = {}) {
  Scene s;
  engine::GameObject& net = engine::GameObject::Create("Traffic");
  s.network = &net.AddComponent<traffic::TrafficNetwork>();
  s.network->SetGraph(std::move(graph));
  engine::GameObject& m = engine::GameObject::Create("TrafficManager");
  s.manager = &m.AddComponent<traffic::TrafficManager>(std::move(def));
  s.player = &engine::GameObject::Create("Player");
  s.player->transform().SetPosition(playerAt);
  return s;
}

}  // namespace traffictest
