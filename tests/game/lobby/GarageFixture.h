#pragma once
// The garage and gift windows in a headless showroom: the boot objects with the shipped catalog,
// a canvas, display models that record their livery, the showroom cameras, and a saved player
// who owns the first vehicle. Indonesian texts, so translated toasts differ from fixed ones.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"
#include "game/data/save/CustomDataV5.h"
#include "game/data/save/GameData.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

namespace game {
class Cameras;
class VehicleCustom;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {
class CanvasGarage;
}

namespace garage_test {

class ShowroomTest : public ::testing::Test {
 protected:
  static constexpr const char* kUuid = "garage-test-device";

  ShowroomTest();
  ~ShowroomTest() override;

  // A player who owns vehicle 1 with its default parts, with liveries for 1, 2 and 3 from the
  // catalog, as the lobby leaves it; saved and loaded into the global state.
  void NewPlayer(float money, float coin);
  game::GameData& Save();
  game::UserV5& User() { return Save().user; }
  // The save as stored on disk.
  std::optional<game::GameData> Stored();
  const game::CustomDataV5* Livery(int carId);

  // The toast on show, "" when none is.
  std::string Toast();
  // The display model on show (null when none), with its plate text and body colour of slot k.
  game::VehicleCustom* Shown();
  int ShownId();
  std::string ShownPlate();
  glm::vec4 ShownColor(int slot);

  engine::testing::TestWorld world;
  engine::Transform* canvas = nullptr;
  game::VehicleSpawner* spawner = nullptr;
  game::Cameras* cameras = nullptr;
};

// The garage built on the showroom, as the lobby scene builds it, with the vehicle on show.
class GarageTest : public ShowroomTest {
 protected:
  GarageTest();
  bool TapTab(const std::string& tab) { return world.Tap("Canvas/CanvasGarage/mainWindow/tabs/" + tab); }
  // "Canvas/CanvasGarage/mainWindow/" + rest.
  bool Tap(const std::string& rest) { return world.Tap("Canvas/CanvasGarage/mainWindow/" + rest); }
  engine::GameObject* Find(const std::string& rest) { return world.Find("Canvas/CanvasGarage/mainWindow/" + rest); }
  bool Showing(const std::string& rest);

  game::lobby::CanvasGarage* garage = nullptr;
};

}  // namespace garage_test
