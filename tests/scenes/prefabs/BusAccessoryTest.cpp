// The dashboard buttons, through PlayerCar, reach the lamps, indicators, wipers and horn of the
// catalog buses' drivable templates.
#include <gtest/gtest.h>

#include "PrefabKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/BrakeLight.h"
#include "game/gameplay/HeadLight.h"
#include "game/gameplay/Horn.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/ReverseLight.h"
#include "game/gameplay/SignLight.h"
#include "game/gameplay/Wiper.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

namespace prefabtest {
namespace {

// Each test stands a bus on a road, makes it the player's vehicle, works a control through
// PlayerCar and then reads the state of the component that should have answered. Headlight, horn
// and switch-off checks follow the call directly, with no frame between, so those effects must be
// immediate; blinking, pedal lamps and sweeps get frames to run first. The second fixture stands
// the bus at an angle, so its tests compare wiper directions in the bus's own frame instead of the
// world's.
class BusAccessoryTest : public PrefabFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PrefabFixture::SetUp();
    Road();
    bus = &Make("minibus-" + std::to_string(GetParam()) + "-drive", {0, 0.05f, 0});
    car = bus->GetComponent<game::PlayerCar>();
    // Registered before the two frames below, so both of them already see this bus as the
    // player's.
    vehicle::VehicleRegistry::SetPlayerVehicle(bus->GetComponent<vehicle::CarController>());
    world.RunFrames(2);
  }
  // Indicator, brake and reversing lamps are read by their local scale, 0 for dark and 1 for lit;
  // x stands for the other axes.
  static float Scale(engine::GameObject* go) { return go->transform().localScale().x; }

  engine::GameObject* bus = nullptr;
  game::PlayerCar* car = nullptr;
};

TEST_P(BusAccessoryTest, HeadlightButtonsLightTheLampsTheCabinAndTheSpeedometer) {
  auto& head = *bus->GetComponent<game::HeadLight>();
  for (auto& o : head.parts().ob) EXPECT_FALSE(o->activeSelf());
  EXPECT_EQ(head.parts().lightL->type, engine::LightType::Spot);

  car->OnClick_Headlight(1);
  EXPECT_FLOAT_EQ(head.parts().lightL->intensity, game::HeadLight::kLowIntensity);
  EXPECT_FLOAT_EQ(head.parts().lightR->intensity, game::HeadLight::kLowIntensity);
  EXPECT_TRUE(head.parts().ob[0]->activeSelf() && head.parts().ob[1]->activeSelf());
  EXPECT_FALSE(head.parts().ob[2]->activeSelf());
  EXPECT_TRUE(head.parts().interior->activeSelf());
  EXPECT_TRUE(head.parts().speedometer->sharedMaterial()->IsKeywordEnabled(engine::Material::kEmission));
  // The lamps shine ahead of the bus: a dipped beam down the road, cut off just over its level.
  EXPECT_GT(glm::dot(head.parts().lightL->transform().forward(), bus->transform().forward()), 0.95f);
  for (const engine::Light* l : {head.parts().lightL.get(), head.parts().lightR.get()}) {
    EXPECT_EQ(l->falloff, engine::Light::Falloff::Beam);
    EXPECT_FLOAT_EQ(l->range, game::HeadLight::kLowRange);
    EXPECT_FLOAT_EQ(l->cutoffAngle, game::HeadLight::kLowCutoff);
  }
  EXPECT_GE(game::HeadLight::kLowRange, 40.0f);

  car->OnClick_Headlight(2);
  EXPECT_FLOAT_EQ(head.parts().lightL->intensity, game::HeadLight::kHighIntensity);
  // The high beam reaches further and has no cut-off.
  EXPECT_FLOAT_EQ(head.parts().lightL->range, game::HeadLight::kHighRange);
  EXPECT_GT(game::HeadLight::kHighRange, game::HeadLight::kLowRange);
  EXPECT_GE(head.parts().lightL->cutoffAngle, 90.0f);
  EXPECT_TRUE(head.parts().ob[2]->activeSelf());
  EXPECT_FALSE(head.parts().ob[1]->activeSelf());

  car->OnClick_Headlight(0);
  EXPECT_FLOAT_EQ(head.parts().lightL->intensity, 0.0f);
  for (auto& o : head.parts().ob) EXPECT_FALSE(o->activeSelf());
  EXPECT_FALSE(head.parts().interior->activeSelf());
}

TEST_P(BusAccessoryTest, IndicatorsBlinkOnTheirOwnSide) {
  auto& sign = *bus->GetComponent<game::SignLight>();
  for (auto& l : sign.leftLamps()) EXPECT_EQ(Scale(l.get()), 0.0f) << "dark at the start";
  car->OnClick_SignLight("left", true);
  bool lit = false;
  for (int i = 0; i < 70; ++i) {
    world.RunFrames(1);
    lit = lit || Scale(sign.leftLamps().front().get()) == 1.0f;
    for (auto& r : sign.rightLamps()) ASSERT_EQ(Scale(r.get()), 0.0f);
  }
  EXPECT_TRUE(lit);
  car->OnClick_SignLight("left", false);
  for (auto& l : sign.leftLamps()) EXPECT_EQ(Scale(l.get()), 0.0f);
}

TEST_P(BusAccessoryTest, BrakeAndReversingLampsFollowThePedalsAndTheGear) {
  auto* brake = bus->GetComponentInChildren<game::BrakeLight>();
  auto* reverse = bus->GetComponentInChildren<game::ReverseLight>();
  EXPECT_EQ(Scale(&brake->gameObject()), 0.0f);
  car->SetBrake(1);
  world.RunFrames(2);
  EXPECT_EQ(Scale(&brake->gameObject()), 1.0f);
  car->SetBrake(0);
  world.RunFrames(2);
  EXPECT_EQ(Scale(&brake->gameObject()), 0.0f);

  EXPECT_EQ(Scale(&reverse->gameObject()), 0.0f);
  car->carController()->ChangeGear(-1);
  // A gear change may take a moment, so the lamp gets 0.6 s here where the brake lamp gets two
  // frames.
  world.RunSeconds(0.6f);
  EXPECT_EQ(Scale(&reverse->gameObject()), 1.0f);
}

TEST_P(BusAccessoryTest, WipersSweepUpTheWindscreenAndTheHornSounds) {
  auto& wiper = *bus->GetComponent<game::Wiper>();
  glm::vec3 rest = wiper.armLeft()->transform().rotation() * glm::vec3(1, 0, 0);
  EXPECT_NEAR(rest.y, 0.0f, 0.05f) << "arms rest along the bottom of the glass";
  // The arms turn about their up axis, which stands out of the windscreen.
  glm::vec3 glassNormal = wiper.armLeft()->transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_GT(glassNormal.z, 0.4f);
  car->OnClick_Wiper(true);
  world.RunSeconds(1.55f);  // the first sweep starts after a second and takes half a second
  for (auto* arm : {wiper.armLeft(), wiper.armRight()}) {
    glm::vec3 along = arm->transform().rotation() * glm::vec3(1, 0, 0);
    EXPECT_GT(along.y, 0.6f) << "the arm swings up the glass";
    EXPECT_NEAR(glm::dot(along, glassNormal), 0.0f, 0.02f) << "and stays on it";
  }

  auto* horn = bus->GetComponentInChildren<game::Horn>();
  ASSERT_NE(horn, nullptr);
  car->OnClick_PlayHorn();
  EXPECT_TRUE(horn->audioSource()->isPlaying());
}

// The generator names the second case Bus4, after the bus, where the default suffix would be its
// index, 1.
INSTANTIATE_TEST_SUITE_P(CatalogBuses, BusAccessoryTest, ::testing::Values(1, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Bus" + std::to_string(info.param); });

// A bus standing across the world's axes: the arms' rest is theirs on the bus, not the world's.
class TurnedBusWiperTest : public PrefabFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    PrefabFixture::SetUp();
    Road();
    const engine::Prefab* prefab = game::PrefabLibrary::Find("minibus-" + std::to_string(GetParam()) + "-drive");
    // A fatal failure in SetUp keeps the test body from running, so no test meets a null bus.
    ASSERT_NE(prefab, nullptr);
    // At 120 degrees the bus lines up with no world axis, so a rest pose taken from world rotation
    // would show up as a wrong direction.
    bus = &engine::Instantiate(*prefab, {0, 0.05f, 0}, glm::angleAxis(glm::radians(120.0f), glm::vec3(0, 1, 0)));
    car = bus->GetComponent<game::PlayerCar>();
    vehicle::VehicleRegistry::SetPlayerVehicle(bus->GetComponent<vehicle::CarController>());
    world.RunFrames(2);
  }
  // The arm's direction along its blade, in the bus's own frame.
  glm::vec3 Along(engine::GameObject* arm) const {
    // Undoing the bus's rotation takes out its heading and any tilt on the springs, so directions
    // read at different times can be compared and y means up relative to the bus.
    return glm::inverse(bus->transform().rotation()) * (arm->transform().rotation() * glm::vec3(1, 0, 0));
  }

  engine::GameObject* bus = nullptr;
  game::PlayerCar* car = nullptr;
};

TEST_P(TurnedBusWiperTest, SwitchingOffMidSweepPutsTheArmsBackOnTheGlassAndTheNextSweepGoesUp) {
  auto& wiper = *bus->GetComponent<game::Wiper>();
  engine::GameObject* arms[] = {wiper.armLeft(), wiper.armRight()};
  glm::vec3 rest[2] = {Along(arms[0]), Along(arms[1])};
  EXPECT_NEAR(rest[0].y, 0.0f, 0.05f);

  // Off straight from rest, just into the sweep back down, and partway through a sweep up.
  for (float onFor : {0.0f, 1.55f, 1.8f}) {
    car->OnClick_Wiper(true);
    world.RunSeconds(onFor);
    car->OnClick_Wiper(false);
    world.RunSeconds(0.6f);  // long enough for a sweep left running to show
    for (int i = 0; i < 2; ++i)
      EXPECT_GT(glm::dot(Along(arms[i]), rest[i]), 0.999f) << "arm " << i << " after " << onFor << " s on";
  }

  // The last switch-off came partway up the glass, with the next sweep due to go down.
  car->OnClick_Wiper(true);
  world.RunSeconds(wiper.untilNextSweep() + 0.55f);
  for (auto* arm : arms) EXPECT_GT(Along(arm).y, 0.6f) << "the arm swings up the glass";
}

INSTANTIATE_TEST_SUITE_P(CatalogBuses, TurnedBusWiperTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Bus" + std::to_string(info.param); });

}  // namespace
}  // namespace prefabtest
