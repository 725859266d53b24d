#include "HudFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "game/hud/MiniMap.h"

namespace {

// The minimap camera as the drive has it: 120 m up, looking straight down, over the HUD's bus.
class MiniMapTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    auto& go = engine::GameObject::Create("MiniMap");
    go.transform().SetPositionAndRotation({0, 120, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    go.AddComponent<game::MiniMap>();
    map_ = &go.transform();
  }
  engine::Transform* map_ = nullptr;
};

// Whichever way the bus faces (a half turn included, either side of it), the map stays over it
// at its own height, looks down, and has the bus's heading at the top.
TEST_F(MiniMapTest, KeepsOverTheBusWithItsHeadingUp) {
  for (float yaw : {0.0f, 30.0f, 90.0f, 150.0f, 179.9f, 180.0f, -179.9f, -120.0f, -90.0f, -1.0f}) {
    SCOPED_TRACE(yaw);
    glm::vec3 at(12.0f + yaw, 0.4f, -7.0f);
    car->transform().SetPositionAndRotation(at, glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    world.RunFrames(1);
    glm::vec3 heading = car->transform().forward();
    EXPECT_NEAR(map_->position().x, at.x, 1e-4f);
    EXPECT_NEAR(map_->position().z, at.z, 1e-4f);
    EXPECT_NEAR(map_->position().y, 120.0f, 1e-4f);
    glm::vec3 down = map_->forward(), top = map_->up();
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
    EXPECT_NEAR(top.x, heading.x, 1e-5f);
    EXPECT_NEAR(top.z, heading.z, 1e-5f);
  }
  // Left where it was while the bus stands, and put back over it when moved away.
  glm::vec3 parked = map_->position();
  world.RunFrames(2);
  EXPECT_EQ(map_->position(), parked);
  map_->SetPosition({500, 120, 500});
  world.RunFrames(1);
  EXPECT_EQ(map_->position(), parked);
}

}  // namespace
