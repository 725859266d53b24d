/*
 * Builds the drive and view templates of the catalog's cars and inspects the finished objects:
 * components, part references, seat counts and measured bounds. The tests loop over the same
 * catalog, so a car added there must meet all these rules too. Drive templates are checked as
 * playable vehicles and view templates as display models, and one test builds both to prove that
 * the figures shown match the vehicle driven. A failed ASSERT ends its test without looking at the
 * remaining cars, whereas a failed EXPECT goes on to the next check.
 */
#include <gtest/gtest.h>

#include <set>

#include "PrefabKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/gameplay/BrakeLight.h"
#include "game/gameplay/HeadLight.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/ReverseLight.h"
#include "game/gameplay/SignLight.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleFigures.h"
#include "game/gameplay/WheelDummy.h"
#include "game/gameplay/Wiper.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scenes/prefabs/BusDesign.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleWheel.h"

namespace prefabtest {
namespace {

using VehicleTemplateTest = PrefabFixture;

TEST_F(VehicleTemplateTest, EveryCatalogDriveTemplateIsADrivableMinibus) {
  // An empty catalog would let the loop below pass without checking anything, so the size is
  // required first.
  ASSERT_GE(catalog.cars.size(), 4u);
  for (const game::Car& c : catalog.cars) {
    SCOPED_TRACE(c.TemplateDrive);
    engine::GameObject& go = Make(c.TemplateDrive);
    ASSERT_NE(go.GetComponent<vehicle::CarController>(), nullptr);
    ASSERT_NE(go.GetComponent<game::VehicleCustom>(), nullptr);
    auto* car = go.GetComponent<game::PlayerCar>();
    ASSERT_NE(car, nullptr);
    // Route zones know the player by a "Player"-tagged collider under PlayerCar.
    auto* collider = go.GetComponent<physics::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->gameObject().tag, "Player");
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_EQ(go.layer, physics::LayerMask::Player);
    EXPECT_NE(go.GetComponent<physics::Rigidbody>(), nullptr);

    auto wheels = go.GetComponentsInChildren<vehicle::VehicleWheel>();
    ASSERT_EQ(wheels.size(), 4u);
    // The bool flags add up as 0 or 1 per wheel, so four wheels with two steering give 2. The sums
    // don't tell which wheels they are: the same pair may both steer and drive.
    int steered = 0, driven = 0;
    for (auto* w : wheels) {
      EXPECT_TRUE(w->visual());
      steered += w->steer();
      driven += w->drive();
    }
    EXPECT_EQ(steered, 2);
    EXPECT_EQ(driven, 2);
    EXPECT_EQ(go.GetComponentsInChildren<game::WheelDummy>().size(), 4u);

    // PlayerCar's points, seats, driver and the accessories the dashboard reaches.
    EXPECT_TRUE(car->parts().door);
    EXPECT_TRUE(car->parts().doorDriver);
    EXPECT_TRUE(car->parts().driverInside);
    EXPECT_TRUE(car->parts().stopCallAudio);
    EXPECT_TRUE(car->parts().headlight);
    EXPECT_TRUE(car->parts().signLight);
    EXPECT_TRUE(car->parts().horn);
    EXPECT_TRUE(car->parts().wiper);
    ASSERT_GE(car->parts().mirrors.size(), 2u);
    ASSERT_TRUE(car->parts().passengerSeatContainer);
    // Every rider the design promises has a seat.
    const scenes::prefabs::BusDesign* design = scenes::prefabs::BusDesigns::ForCar(c.ID);
    // The design is looked up by car ID and dereferenced on the next line, so an ID without a
    // design has to stop here.
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(car->PassengerCapacity(), design->capacity);
    RecordProperty(c.TemplateDrive + "_seats", static_cast<int>(car->parts().passengerSeatContainer->transform().childCount()));
    // Capacity may be lower than the number of seat objects but never higher: 14 riders with 15
    // children pass, 14 with 13 fail. Together with the equality above, this ties the design's
    // figure to real places.
    EXPECT_LE(car->PassengerCapacity(), static_cast<int>(car->parts().passengerSeatContainer->transform().childCount()));
    auto* head = go.GetComponent<game::HeadLight>();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->parts().ob.size(), 3u);
    EXPECT_TRUE(head->parts().lightL && head->parts().lightR && head->parts().interior && head->parts().speedometer);
    auto* sign = go.GetComponent<game::SignLight>();
    EXPECT_FALSE(sign->leftLamps().empty());
    // With the left list known to be non-empty, equal sizes also prove that the right side has
    // lamps.
    EXPECT_EQ(sign->leftLamps().size(), sign->rightLamps().size());
    EXPECT_EQ(go.GetComponentsInChildren<game::BrakeLight>().size(), 1u);
    EXPECT_EQ(go.GetComponentsInChildren<game::ReverseLight>().size(), 1u);
    auto* wiper = go.GetComponent<game::Wiper>();
    EXPECT_TRUE(wiper->armLeft() && wiper->armRight());
  }
}

// The first half looks for what painting and lettering reach through VehicleCustom. The second
// half searches the whole hierarchy, so a body or controller left on a child fails as well.
TEST_F(VehicleTemplateTest, EveryCatalogViewTemplateIsAPaintableModelWithoutPhysics) {
  for (const game::Car& c : catalog.cars) {
    SCOPED_TRACE(c.TemplateView);
    engine::GameObject& go = Make(c.TemplateView);
    auto* custom = go.GetComponent<game::VehicleCustom>();
    ASSERT_NE(custom, nullptr);
    EXPECT_FALSE(custom->parts().renderers.empty());
    EXPECT_EQ(custom->parts().textPlate.size(), 2u);
    EXPECT_FALSE(custom->parts().textRouteFrom.empty());
    EXPECT_TRUE(custom->parts().standardWindow && custom->parts().customWindow);
    EXPECT_EQ(go.GetComponentInChildren<physics::Rigidbody>(true), nullptr);
    EXPECT_EQ(go.GetComponentInChildren<vehicle::CarController>(true), nullptr);
    EXPECT_EQ(go.GetComponentInChildren<game::PlayerCar>(true), nullptr);
  }
}

// The view object states its seats and top speed as plain figures. They are compared with what the
// drive object computes or is tuned to, so changing one template without the other fails here.
TEST_F(VehicleTemplateTest, EveryViewTemplateTellsTheSeatsAndTopSpeedItsDriveTemplateHas) {
  std::set<int> seats;
  for (const game::Car& c : catalog.cars) {
    SCOPED_TRACE(c.TemplateView);
    auto* figures = Make(c.TemplateView).GetComponent<game::VehicleFigures>();
    ASSERT_NE(figures, nullptr);
    engine::GameObject& drive = Make(c.TemplateDrive);
    auto* car = drive.GetComponent<game::PlayerCar>();
    auto* controller = drive.GetComponentInChildren<vehicle::CarController>(true);
    ASSERT_TRUE(car && controller);
    EXPECT_EQ(figures->seats(), car->PassengerCapacity());
    // Compared without a tolerance: a rounded copy of the top speed does not pass.
    EXPECT_EQ(figures->topSpeed(), controller->tuning().topSpeed);
    seats.insert(figures->seats());
  }
  // The set keeps distinct values only, so four cars with 14 seats each would leave a size of 1
  // and fail.
  EXPECT_GT(seats.size(), 1u) << "the vehicles differ in what they seat";
}

TEST_F(VehicleTemplateTest, TheFourBusesDifferInSize) {
  std::set<int> lengths, heights;
  for (const game::Car& c : catalog.cars) {
    // Each car stands 100 m times its ID along Z, so ID 2 is at z = 200. Only Z is shifted, which
    // leaves the ground check on min.y valid.
    engine::GameObject& go = Make(c.TemplateView, {0, 0, 100.0f * static_cast<float>(c.ID)});
    // The box starts from a real renderer and grows from there. Starting from an empty box at the
    // origin would stretch the car at z = 200 to some 200 m.
    engine::Bounds b = go.GetComponent<game::VehicleCustom>()->parts().renderers.front()->worldBounds();
    for (auto* r : go.GetComponentsInChildren<engine::MeshRenderer>()) b.Encapsulate(r->worldBounds());
    // A minibus: 3.5–8 m long, under 3.2 m tall, wheels on the ground.
    EXPECT_GT(b.size().z, 3.5f) << c.TemplateView;
    EXPECT_LT(b.size().z, 8.0f) << c.TemplateView;
    EXPECT_LT(b.size().y, 3.2f) << c.TemplateView;
    EXPECT_NEAR(b.min.y, 0.0f, 0.05f) << c.TemplateView;
    // Truncated to whole decimetres, so lengths of 5.91 m and 5.98 m both become 59 and count as
    // the same size.
    lengths.insert(static_cast<int>(b.size().z * 10));
    heights.insert(static_cast<int>(b.size().y * 10));
  }
  // The set is as large as the catalog only if no two cars share a value, so length and height
  // must each be unique.
  EXPECT_EQ(lengths.size(), catalog.cars.size());
  EXPECT_EQ(heights.size(), catalog.cars.size());
}

TEST_F(VehicleTemplateTest, PeopleBoardOnTheKerbSideIntoSeatsInsideTheBody) {
  for (const game::Car& c : catalog.cars) {
    SCOPED_TRACE(c.TemplateDrive);
    engine::GameObject& go = Make(c.TemplateDrive);
    auto* car = go.GetComponent<game::PlayerCar>();
    auto* box = go.GetComponent<physics::BoxCollider>();
    // Half the box gives the limits on either side of the origin. For a box 2 m wide half.x is 1,
    // so a door at x = -1.2 is outside and a seat at x = 0.6 is inside.
    glm::vec3 half = box->size() * 0.5f;
    // Driving on the left: the door is on the left, outside the body, facing in.
    glm::vec3 door = car->parts().door->transform().localPosition();
    EXPECT_LT(door.x, -half.x);
    // For unit vectors a dot product above 0.99 allows about 8 degrees away from +X, the direction
    // from the left side into the body.
    EXPECT_GT(glm::dot(car->parts().door->transform().forward(), glm::vec3(1, 0, 0)), 0.99f);
    EXPECT_LT(std::abs(door.z), half.z);
    EXPECT_GT(car->parts().doorDriver->transform().localPosition().x, half.x);
    // Every child of the container is taken for a seat, as in the capacity check, so anything else
    // parented there would be measured and counted as one.
    for (engine::Transform* seat : car->parts().passengerSeatContainer->transform().children()) {
      glm::vec3 p = seat->localPosition();
      EXPECT_LT(std::abs(p.x), half.x);
      EXPECT_LT(std::abs(p.z), half.z);
      EXPECT_EQ(seat->childCount(), 0u) << "a seat must start empty";
    }
  }
}

}  // namespace
}  // namespace prefabtest
