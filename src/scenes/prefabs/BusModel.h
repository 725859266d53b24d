#pragma once
#include <vector>

#include "scenes/prefabs/BusDesign.h"

namespace engine {
class GameObject;
class Light;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace scenes::prefabs {

// The pieces of a built minibus model that the templates wire to their components.
struct BusParts {
  engine::MeshRenderer* body = nullptr;  // the painted shell, one material per livery slot
  std::vector<engine::TextMesh*> plates, routeFrom, routeTo;
  engine::GameObject* standardWindow = nullptr;
  engine::GameObject* customWindow = nullptr;

  engine::Light* lampLeft = nullptr;
  engine::Light* lampRight = nullptr;
  engine::GameObject* cabinLight = nullptr;
  std::vector<engine::GameObject*> beams;  // shown with any beam, low beam only, high beam only
  engine::MeshRenderer* speedo = nullptr;
  std::vector<engine::GameObject*> indicatorsLeft, indicatorsRight;
  engine::GameObject* brakeLamps = nullptr;
  engine::GameObject* reverseLamps = nullptr;
  engine::GameObject* wiperLeft = nullptr;
  engine::GameObject* wiperRight = nullptr;
  std::vector<engine::GameObject*> mirrorViews;  // left, right

  struct Wheel {
    engine::GameObject* anchor = nullptr;  // at the wheel centre
    engine::GameObject* model = nullptr;   // tyre and rim, a child of the anchor
    engine::GameObject* calliper = nullptr;
    bool front = false;
  };
  std::vector<Wheel> wheels;  // FL, FR, RL, RR

  engine::GameObject* seats = nullptr;  // its children are the passenger seat points, front first
  engine::GameObject* door = nullptr;
  engine::GameObject* doorDriver = nullptr;
  engine::GameObject* driverSeat = nullptr;
  engine::GameObject* driverEye = nullptr;
};

// Builds the look of a catalog minibus under `root`: painted body with windows and trim, lamps
// with their glow objects, plates and route signs, mirrors, wipers, wheels, cabin and seats. No
// physics: the drivable template adds that around it.
class BusModel {
 public:
  static BusParts Build(const BusDesign& design, engine::GameObject& root);
};

}  // namespace scenes::prefabs
