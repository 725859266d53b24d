// The bus and the kerbs of the city's pavements.
#include <gtest/gtest.h>

#include <algorithm>

#include "DriveFixture.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"

using bustest::DriveFixture;

namespace {

class KerbTest : public DriveFixture {
 protected:
  // A pavement as the map builds them: a 15 cm box on the "Ground" layer across the road ahead.
  void Pavement(float z) {
    engine::GameObject& go = engine::GameObject::Create("pavement");
    go.layer = physics::LayerMask::Ground;
    go.transform().SetPosition({0, 0.075f, z + 1.5f});
    go.AddComponent<physics::BoxCollider>(glm::vec3(20, 0.15f, 3));
  }
};

TEST_F(KerbTest, TheBusClimbsAKerbAtWalkingPaceAndComesDownTheOtherSide) {
  car->StartEngine();
  Pavement(-80.0f);  // 10 m ahead of the bus
  // Creep up to it and across under 8 km/h, as a driver pulling onto the pavement would.
  float fastest = 0.0f;
  auto creepTo = [&](float z, float seconds) {
    for (float t = 0.0f; t < seconds && position().z < z; t += world.dt()) {
      car->OverrideInputs(Throttle(car->speed() < 6.0f ? 0.6f : 0.0f));
      world.RunFrames(1);
      fastest = std::max(fastest, car->speed());
    }
    return position().z >= z;
  };
  EXPECT_TRUE(creepTo(-74.0f, 25.0f)) << "over the kerb rather than wedged against it: z " << position().z;
  EXPECT_TRUE(creepTo(-68.0f, 15.0f)) << "and off again: z " << position().z;
  EXPECT_LT(fastest, 9.0f) << "at walking pace all the way";
  world.RunSeconds(1.0f);
  EXPECT_EQ(car->groundedWheelCount(), 4);
}

}  // namespace
