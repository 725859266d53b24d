#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/GameObject.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleWheel.h"

namespace bustest {

constexpr float kBusMass = 1600.0f;

// A straight flat road on the "Road" layer, its top at y = 0: 40 m wide, from z = −300 to
// z = +2,200, laid as 50 m tiles (Bullet's rays lose millimetres on very large boxes).
inline void Road() {
  for (int i = 0; i < 50; ++i) {
    engine::GameObject& go = engine::GameObject::Create("road" + std::to_string(i));
    go.layer = physics::LayerMask::Road;
    go.transform().SetPosition({0, -0.5f, -275.0f + 50.0f * static_cast<float>(i)});
    go.AddComponent<physics::BoxCollider>(glm::vec3(40, 1, 50));
  }
}

// A 60 m square ramp on the "Road" layer rising towards +Z by `degrees`, through the origin.
inline void Slope(float degrees) {
  engine::GameObject& go = engine::GameObject::Create("slope");
  go.layer = physics::LayerMask::Road;
  go.transform().SetRotation(glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0)));
  go.AddComponent<physics::BoxCollider>(glm::vec3(60, 1, 60)).SetCenter({0, -0.5f, 0});
}

// A minibus as the game's template builds one: body box on the "Player" layer, a low centre of
// mass, four wheels (front steered, rear driven with the handbrake), each with a model child.
inline vehicle::CarController& Bus(glm::vec3 position = {0, 0.05f, 0}, glm::quat rotation = glm::quat(1, 0, 0, 0),
                                   const std::string& name = "bus") {
  engine::BuildScope scope;
  engine::GameObject& go = engine::GameObject::Create(name);
  go.layer = physics::LayerMask::Player;
  go.tag = "Player";
  go.transform().SetPositionAndRotation(position, rotation);
  auto& box = go.AddComponent<physics::BoxCollider>(glm::vec3(1.9f, 1.9f, 4.8f));
  box.SetCenter({0, 1.5f, 0});
  auto& rb = go.AddComponent<physics::Rigidbody>(kBusMass);
  rb.SetCenterOfMass({0, 0.8f, 0});
  auto& car = go.AddComponent<vehicle::CarController>();
  const struct {
    const char* name;
    glm::vec3 at;
    bool front;
  } wheels[] = {{"WheelFL", {-0.85f, 0.36f, 1.5f}, true},
                {"WheelFR", {0.85f, 0.36f, 1.5f}, true},
                {"WheelRL", {-0.85f, 0.36f, -1.5f}, false},
                {"WheelRR", {0.85f, 0.36f, -1.5f}, false}};
  for (const auto& w : wheels) {
    engine::GameObject& anchor = engine::GameObject::Create(w.name, &go.transform());
    anchor.transform().SetLocalPosition(w.at);
    engine::GameObject& model = engine::GameObject::Create("Model", &anchor.transform());
    anchor.AddComponent<vehicle::VehicleWheel>(vehicle::VehicleWheel::Def{
        .radius = 0.36f, .steer = w.front, .drive = !w.front, .handbrake = !w.front, .visual = &model});
  }
  return car;
}

}  // namespace bustest
