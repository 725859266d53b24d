/*
 * Builds people from the catalog and checks their joints, clothes, height and poses, then the
 * driver in and beside the bus and the headcount of the gallery scene. Figures come from
 * FigureFactory or, for the driver, from templates. Poses are requested through the animator's
 * triggers and floats and take effect as the world runs, so frames have to pass before a limb is
 * measured. Limb angles are read from the rig's joints and colours from the renderers on or under
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "PrefabKit.h"
#include "engine/anim/Animator.h"
#include "engine/render/FigureRig.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/FigureFactory.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/VehicleCustom.h"
#include "scenes/prefabs/PrefabGallery.h"

namespace prefabtest {
namespace {

using FigureTest = PrefabFixture;

// The world direction a limb points in, taking it to hang along its own -Y. A y near -1 means
// hanging down, a positive y raised, and a z near 1 pointing forward.
glm::vec3 Down(engine::GameObject& limb) { return limb.transform().rotation() * glm::vec3(0, -1, 0); }

TEST_F(FigureTest, EveryCatalogFigureIsAJointedPersonWithAHumanInItsOwnClothes) {
  ASSERT_FALSE(catalog.humanMale.empty());
  ASSERT_FALSE(catalog.humanFemale.empty());
  for (int gender : {0, 1}) {
    // Equal colours collapse into one entry, so the size check after the loop fails if two figures
    // share a shirt. The set is made anew for each gender, so a man and a woman may match. Tuples
    // are used because std::set needs an ordering.
    std::set<std::tuple<float, float, float>> shirts;
    const auto& list = gender == 0 ? catalog.humanMale : catalog.humanFemale;
    for (const game::Figure& f : list) {
      SCOPED_TRACE(f.name);
      engine::GameObject& go = game::FigureFactory::Build(f, gender, nullptr);
      auto* human = go.GetComponent<game::Human>();
      ASSERT_NE(human, nullptr);
      EXPECT_TRUE(human->animator());
      ASSERT_TRUE(human->voice());
      EXPECT_GT(human->voice()->length(), 0.0f);
      auto* rig = go.GetComponent<engine::FigureRig>();
      ASSERT_NE(rig, nullptr);
      EXPECT_TRUE(rig->torso && rig->head && rig->armLeft && rig->armRight && rig->legLeft && rig->legRight);
      auto* torso = rig->torso->GetComponent<engine::MeshRenderer>();
      ASSERT_NE(torso, nullptr);
      glm::vec4 shirt;
      ASSERT_TRUE(game::VehicleCustom::ParseHtmlColor(f.shirt, shirt));
      EXPECT_EQ(torso->sharedMaterial()->color, shirt);
      shirts.insert({shirt.r, shirt.g, shirt.b});
      // Tall as the catalog says (the head's top is within a few centimetres).
      engine::Bounds b = torso->worldBounds();
      // The box starts from the torso's bounds and grows over every part, so its top and bottom
      // are those of the whole figure. The feet must be within 3 cm of the ground.
      for (auto* r : go.GetComponentsInChildren<engine::MeshRenderer>()) b.Encapsulate(r->worldBounds());
      EXPECT_NEAR(b.max.y, f.height, 0.08f);
      EXPECT_NEAR(b.min.y, 0.0f, 0.03f);
    }
    EXPECT_EQ(shirts.size(), list.size()) << "figures of one gender should be told apart by their clothes";
  }
}

TEST_F(FigureTest, TheAnimatorPosesTheLimbs) {
  engine::GameObject& go = game::FigureFactory::Build(catalog.humanFemale.front(), 1, nullptr);
  auto* rig = go.GetComponent<engine::FigureRig>();
  auto& animator = *go.GetComponent<game::Human>()->animator();
  world.RunFrames(2);
  // A y below -0.9 allows the arm to stray about 25° from straight down.
  EXPECT_LT(Down(*rig->armRight.get()).y, -0.9f);  // arms hang while waiting

  animator.SetTrigger("Waving");
  world.RunSeconds(0.3f);
  EXPECT_EQ(animator.pose(), engine::Pose::Waving);
  EXPECT_GT(Down(*rig->armRight.get()).y, 0.5f) << "the waving arm is raised";

  animator.SetTrigger("Idle");
  // Walking is asked for through the speed and has no trigger of its own here.
  animator.SetFloat("WalkSpeed", 1);
  world.RunSeconds(0.3f);
  EXPECT_EQ(animator.pose(), engine::Pose::Walking);
  // The legs are compared with each other, because which one is in front depends on the moment in
  // the stride.
  EXPECT_GT(std::abs(Down(*rig->legLeft.get()).z - Down(*rig->legRight.get()).z), 0.1f) << "legs stride";

  animator.SetFloat("WalkSpeed", 0);
  animator.SetTrigger("Sit");
  // Longer than the 0.3 s given to the other poses, since the legs are measured close to their
  // final place: a z above 0.9 is within about 25° of straight ahead.
  world.RunSeconds(1.5f);
  EXPECT_GT(Down(*rig->legLeft.get()).z, 0.9f) << "seated legs point forward";
}

TEST_F(FigureTest, TheDriverSitsAtTheWheelAndStandsBesideTheBus) {
  engine::GameObject& bus = Make("minibus-1-drive");
  world.RunFrames(2);
  auto* car = bus.GetComponent<game::PlayerCar>();
  ASSERT_TRUE(car->parts().driverInside);
  auto* animator = car->parts().driverInside->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->pose(), engine::Pose::Sitting);
  // On the right, in the front of the cabin.
  glm::vec3 seat =
      car->parts().driverInside->transform().localPosition() + car->parts().driverInside->transform().parent()->localPosition();
  // `seat` adds two local positions, which gives a place in the bus's own space as long as the
  // parent hangs directly on the bus and is not turned or scaled. The bus faces +Z, so positive x
  // is its right and positive z its front half.
  EXPECT_GT(seat.x, 0.2f);
  EXPECT_GT(seat.z, 0.0f);

  engine::GameObject& walker = Make(scenes::kDriverFigureTemplate);
  world.RunFrames(2);
  EXPECT_EQ(walker.GetComponent<engine::Animator>()->pose(), engine::Pose::Idle);
  EXPECT_NE(walker.GetComponent<engine::FigureRig>(), nullptr);

  // The one who steps out is the one at the wheel, in the same clothes, not a rider's.
  auto torso = [](engine::GameObject& figure) {
    return figure.GetComponent<engine::FigureRig>()->torso->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color;
  };
  // The leg's renderer is searched for below the joint as well, while the torso's sits on the
  // joint itself.
  auto legs = [](engine::GameObject& figure) {
    return figure.GetComponent<engine::FigureRig>()->legLeft->GetComponentInChildren<engine::MeshRenderer>()->sharedMaterial()->color;
  };
  EXPECT_EQ(torso(walker), torso(*car->parts().driverInside));
  EXPECT_EQ(legs(walker), legs(*car->parts().driverInside));
  ASSERT_FALSE(catalog.humanMale.empty());
  engine::GameObject& rider = game::FigureFactory::Build(catalog.humanMale.front(), 0, nullptr);
  EXPECT_NE(torso(walker), torso(rider));
}

}  // namespace
}  // namespace prefabtest

namespace prefabtest {
namespace {

TEST_F(FigureTest, TheGalleryShowsEveryBusAndEveryoneInTheCatalog) {
  ASSERT_NE(world.LoadScene(scenes::kPrefabGalleryScene), nullptr);
  world.RunFrames(2);
  // Every display model, and the first bus once more as the drivable one with riders aboard.
  EXPECT_EQ(engine::FindObjectsOfType<game::VehicleCustom>().size(), catalog.cars.size() + 1);
  auto cars = engine::FindObjectsOfType<game::PlayerCar>();
  ASSERT_EQ(cars.size(), 1u);
  size_t figures = catalog.humanMale.size() + catalog.humanFemale.size();
  size_t riders = static_cast<size_t>(cars[0]->parts().passengerSeatContainer->transform().childCount());
  // Every child of the container counts as a seat, but no more riders are expected than the
  // catalog has people: with 16 seats and 10 figures, for example, it would be 10.
  riders = std::min(riders, figures);
  // The two driver figures are not in this sum: they have a FigureRig but no Human, which is why
  // the rig count below is higher by 2.
  EXPECT_EQ(engine::FindObjectsOfType<game::Human>().size(), figures + riders);
  // The people, the riders, the driver on foot and the one at the wheel.
  EXPECT_EQ(engine::FindObjectsOfType<engine::FigureRig>().size(), figures + riders + 2);
}

}  // namespace
}  // namespace prefabtest
