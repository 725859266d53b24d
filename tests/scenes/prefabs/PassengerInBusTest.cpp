// People of the catalog riding the catalog buses: they climb in at the door, sit inside the body
// and get off facing away from it.
#include <gtest/gtest.h>

#include "PrefabKit.h"
#include "engine/anim/Animator.h"
#include "engine/render/FigureRig.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/catalog/Database.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PlayerCar.h"

namespace prefabtest {
namespace {

// The parameter is the bus number that goes into the template name, so 3 makes "minibus-3-drive".
class PassengerInBusTest : public PrefabFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PassengerInBusTest, RidersClimbInAtTheDoorSitInsideAndStepOutFacingAway) {
  Road();
  engine::GameObject::Create("Database").AddComponent<game::Database>();
  engine::GameObject& bus = Make("minibus-" + std::to_string(GetParam()) + "-drive", {0, 0.05f, 0});
  auto* car = bus.GetComponent<game::PlayerCar>();
  auto& drive = engine::GameObject::Create("Drive").AddComponent<game::DriveSession>();
  drive.SetPlayerCar(car);
  drive.BindAll(bus);
  world.RunSeconds(0.5f);

  std::vector<game::Passenger*> riders;
  for (int i = 0; i < 3; ++i) {
    engine::BuildScope scope;
    engine::GameObject& go = engine::GameObject::Create("Passenger" + std::to_string(i));
    go.transform().SetPosition(car->Door()->transform().position());
    // Genders alternate by index: riders 0 and 2 are women and rider 1 is a man, so both kinds
    // ride in each bus.
    auto& p = go.AddComponent<game::Passenger>(
        game::Passenger::Def{i % 2 == 0 ? game::Passenger::Gender::Female : game::Passenger::Gender::Male});
    p.BindSession(drive);
    riders.push_back(&p);
  }
  world.RunFrames(1);
  for (auto* p : riders) {
    ASSERT_NE(p->gfx()->GetComponent<engine::FigureRig>(), nullptr) << "the modelled people, not the bare figure";
    p->DoEnterCar();
  }
  // The count goes up as soon as DoEnterCar is called, with no frame in between; being seated
  // takes time and is checked after 1.6 s.
  EXPECT_EQ(car->PassengerCount(), 3);
  world.RunSeconds(1.6f);

  auto* box = bus.GetComponent<physics::BoxCollider>();
  for (auto* p : riders) {
    EXPECT_EQ(p->status(), game::Passenger::Status::SIT);
    // A seated rider hangs under a seat, and the seat under the container, so the rider moves with
    // the bus.
    engine::Transform* seat = p->transform().parent();
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->parent(), &car->parts().passengerSeatContainer->transform());
    // Seated inside the body, head under the roof.
    glm::vec3 local = bus.transform().InverseTransformPoint(p->human()->animator()->transform().position());
    // size() is the full extent of the box, so half of it is the limit on either side of the bus's
    // origin.
    EXPECT_LT(std::abs(local.x), box->size().x * 0.5f);
    EXPECT_LT(std::abs(local.z), box->size().z * 0.5f);
    EXPECT_EQ(p->human()->animator()->pose(), engine::Pose::Sitting);
    // Starts as a point at the rider's position and grows over all the parts of the figure, so
    // max.y is the highest point of the seated body.
    engine::Bounds figure{p->transform().position(), p->transform().position()};
    for (auto* r : p->gfx()->GetComponentsInChildren<engine::MeshRenderer>()) figure.Encapsulate(r->worldBounds());
    // The top of the box is its centre plus half its height above the bus: a centre at 1.1 and a
    // height of 2.0 would put it at 2.1. This holds while the bus stands level.
    EXPECT_LT(figure.max.y, bus.transform().position().y + box->center().y + box->size().y * 0.5f);
  }
  EXPECT_NE(riders[0]->transform().parent(), riders[1]->transform().parent());

  riders[0]->DoExitCar();
  EXPECT_EQ(car->PassengerCount(), 2);
  // Read without running a frame, so DoExitCar itself must have put the rider at the door. Only
  // the distance across the ground is compared, not the height. For the facing check below, a turn
  // of 65° off straight left still gives x = -cos 65°, about -0.42, just inside the limit of -0.4.
  glm::vec3 out = riders[0]->transform().position() - car->Door()->transform().position();
  EXPECT_LT(glm::length(glm::vec2(out.x, out.z)), 0.01f);
  // Away from the bus: the left of a bus that faces +Z, within the random turn of ±65°.
  EXPECT_LT(riders[0]->transform().forward().x, -0.4f);
}

// The name generator makes the cases read Bus1 to Bus4 in the test report instead of plain
// indices.
INSTANTIATE_TEST_SUITE_P(CatalogBuses, PassengerInBusTest, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return "Bus" + std::to_string(info.param); });

}  // namespace
}  // namespace prefabtest
