#include <gtest/gtest.h>

#include "GameplayKit.h"
#include "engine/anim/Animator.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/Passenger.h"

namespace gameplaytest {
namespace {

using Status = game::Passenger::Status;

class PassengerTest : public GameplayFixture {
 protected:
  // A drive on a level with people standing at the given places; the first wake-up window is over.
  void Drive(const std::string& passengers, int capacity = 3) {
    WriteSave();
    RegisterLevel(LevelJson("\"passengers\": [" + passengers + "]"));
    StartDrive(true, capacity);
    ASSERT_TRUE(RunUntilPlaying());
    ASSERT_TRUE(world.RunUntil([this] { return timers_->checkPlayerTimer() > 0; }, 1.0f));
    people = engine::FindObjectsOfType<game::Passenger>();
  }
  void Hold(float kmh, int frames, glm::vec3 direction = {-1, 0, 0}) {
    for (int i = 0; i < frames; ++i) {
      SetSpeed(kmh, direction);
      world.RunFrames(1);
    }
  }
  static engine::Animator& Anim(game::Passenger& p) { return *p.human()->animator(); }

  // Plain pointers to objects in the scene. An entry is stale once its person is destroyed, as
  // happens to a rider who has walked far enough away.
  std::vector<game::Passenger*> people;
};

TEST_F(PassengerTest, DormantPeopleWakeOnlyInTheTimerWindowAndWithinRange) {
  Drive(R"({"position": [0, 0, 100]}, {"position": [0, 0, 151]})");
  ASSERT_EQ(people.size(), 2u);
  EXPECT_EQ(people[0]->status(), Status::IDLE);
  EXPECT_TRUE(people[0]->gfx()->activeSelf());
  EXPECT_TRUE(people[0]->parts().rideBalloon->activeSelf());
  EXPECT_EQ(people[1]->status(), Status::OFF);
  EXPECT_FALSE(people[1]->gfx()->activeSelf());

  // Close enough now, but a dormant person only looks in the next window, about 5 s on.
  Teleport({0, 0.05f, 60});
  world.RunSeconds(1.0f);
  EXPECT_EQ(people[1]->status(), Status::OFF);
  ASSERT_TRUE(world.RunUntil([&] { return people[1]->status() == Status::IDLE; }, 4.5f));
  EXPECT_LE(timers_->checkPlayerTimer(), 0.0f);
}

TEST_F(PassengerTest, AFullVehicleLeavesPeopleDormant) {
  Drive(R"({"position": [3, 0, 20]})", 0);
  EXPECT_EQ(people[0]->status(), Status::OFF);
  // Long enough to include the next window, about 5 s after the first. The person is some 20 m
  // away, so it is the capacity of 0 that keeps them dormant.
  world.RunSeconds(5.5f);
  EXPECT_EQ(people[0]->status(), Status::OFF);
  EXPECT_FALSE(people[0]->gfx()->activeSelf());
}

TEST_F(PassengerTest, WavesWhenNearWalksOnceStoppedAndBoardsAtTheDoor) {
  Drive(R"({"position": [3, 0, 40], "weight": 70})");
  game::Passenger& p = *people[0];
  ASSERT_EQ(p.status(), Status::IDLE);

  Teleport({0, 0.05f, 26.5f});  // 13.8 m away
  Hold(9, 3);
  EXPECT_EQ(p.status(), Status::WAITSTOP);
  EXPECT_EQ(Anim(p).pose(), engine::Pose::Waving);
  Hold(9, 10);
  EXPECT_EQ(p.status(), Status::WAITSTOP);  // too fast to stop for

  Hold(7, 2);
  EXPECT_EQ(p.status(), Status::RUN);
  EXPECT_FALSE(p.parts().rideBalloon->activeSelf());
  // The door is more than 8 m away: the person waits where they are.
  glm::vec3 stand = p.transform().position();
  Hold(0, 30);
  EXPECT_NEAR(glm::distance(p.transform().position(), stand), 0.0f, 1e-3f);

  Teleport({0, 0.05f, 36});  // door at (1.2, 0, 37): 3.5 m away
  Hold(3, 2);  // the vehicle's speed reading catches up with the teleport
  stand = p.transform().position();
  Hold(3, 20);  // still rolling: standing, not walking
  EXPECT_NEAR(glm::distance(p.transform().position(), stand), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Anim(p).GetFloat("WalkSpeed"), 0.0f);

  Teleport({0, 0.05f, 36});
  world.RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(Anim(p).GetFloat("WalkSpeed"), 1.0f);
  EXPECT_NEAR(glm::distance(p.transform().position(), stand), 1.0f, 0.1f);
  ASSERT_TRUE(world.RunUntil([&] { return p.status() == Status::SIT; }, 4.0f));
  EXPECT_EQ(p.transform().parent(), &car().Door()->transform());
  EXPECT_EQ(car().PassengerCount(), 1);
  EXPECT_EQ(hud->data.back().PassengerCount, 1);
  EXPECT_FLOAT_EQ(body().mass(), 1600 + 1 + 70);
  EXPECT_FLOAT_EQ(car().carController()->tuning().downForce, 20 + 71.0f / 15.0f);

  world.RunSeconds(1.05f);
  EXPECT_EQ(p.transform().parent(), &car().GetComponent<game::PlayerCar>()->parts().passengerSeatContainer->transform().GetChild(0)->gameObject().transform());
  EXPECT_EQ(Anim(p).pose(), engine::Pose::Sitting);
  EXPECT_EQ(car().GetSeat(), &car().parts().passengerSeatContainer->transform().GetChild(1)->gameObject());
}

TEST_F(PassengerTest, WalkingAwayFromTheDoorFallsBackToWaving) {
  Drive(R"({"position": [3, 0, 40]})");
  game::Passenger& p = *people[0];
  Teleport({0, 0.05f, 27});
  Hold(0, 3);
  ASSERT_EQ(p.status(), Status::RUN);
  Teleport({0, 0.05f, 20});  // door 17 m away
  Hold(0, 2);
  // The expected state is IDLE rather than WAITSTOP, because at this distance the condition for
  // waving has lapsed as well.
  EXPECT_EQ(p.status(), Status::IDLE);  // back to waiting: d is above 15 too
}

TEST_F(PassengerTest, AFullVehicleAtTheDoorSendsThePersonBackToWaiting) {
  // Both people stand at the door point of a bus at the start, x = 1.2 and z = 1, so they compete
  // for the single place without having to walk.
  Drive(R"({"position": [1.2, 0, 1.0]}, {"position": [1.2, 0, 1.0]})", 1);
  world.RunFrames(5);
  // The first boards; the vehicle is then full and the second stays out.
  EXPECT_EQ(people[0]->status(), Status::SIT);
  EXPECT_NE(people[1]->status(), Status::SIT);
  EXPECT_EQ(car().PassengerCount(), 1);
}

class RidersTest : public PassengerTest {
 protected:
  // Three riders who boarded at the start, seated.
  void BoardThree() {
    Drive(R"({"position": [1.2, 0, 1.0], "weight": 60}, {"position": [1.2, 0, 1.0], "weight": 70},
             {"position": [1.2, 0, 1.0], "weight": 80})");
    // Covers the second or so between boarding at the door and being moved to a seat.
    world.RunSeconds(1.2f);
    ASSERT_EQ(car().PassengerCount(), 3);
    for (auto* p : people) ASSERT_EQ(p->status(), Status::SIT);
  }
};

TEST_F(RidersTest, TheyLeaveOneAtATimeOneAndAHalfSecondsApartEachPaying) {
  BoardThree();
  float money = manager->GameplayData().Money;
  car().WantExit(3);
  std::vector<double> left;
  ASSERT_TRUE(world.RunUntil([&] {
    int gone = 0;
    for (auto* p : people) gone += p->status() == Status::RUNAWAY;
    while (static_cast<int>(left.size()) < gone) left.push_back(engine::Time::timeAsDouble());
    return gone == 3;
  }, 5.0f));
  EXPECT_NEAR(left[1] - left[0], 1.5, 0.05);
  EXPECT_NEAR(left[2] - left[1], 1.5, 0.05);
  EXPECT_EQ(hud->fares.size(), 3u);
  // Expects a fare of at least 3000 from each of the three riders. The 1 taken off leaves room for
  // float rounding.
  EXPECT_GE(manager->GameplayData().Money, money + 3 * 3000 - 1);
  EXPECT_EQ(car().PassengerCount(), 0);
  EXPECT_EQ(manager->GameplayData().PassengerCount, 0);
  // Emptied, the vehicle keeps the 1 of the weight rule.
  EXPECT_FLOAT_EQ(body().mass(), 1601);
}

TEST_F(RidersTest, WhileTheVehicleRollsTheRestStayAboardCalling) {
  BoardThree();
  car().WantExit(2);
  world.RunFrames(2);
  EXPECT_EQ(people[0]->status(), Status::RUNAWAY);
  EXPECT_TRUE(car().parts().stopCallAudio->isPlaying() || people[1]->exitScreamTimer() > 0);
  Hold(4, 6 * 60, {0, 0, 1});
  EXPECT_EQ(people[1]->status(), Status::WAITSTOPEXIT);
  EXPECT_TRUE(people[1]->parts().stopBalloon->activeSelf());
  EXPECT_EQ(people[2]->status(), Status::SIT);  // not asked
  EXPECT_EQ(car().PassengerCount(), 2);
  Hold(0, 2);
  EXPECT_EQ(people[1]->status(), Status::RUNAWAY);
}

TEST_F(RidersTest, WantExitAsksTheEarliestSeatedAndSkipsThoseAlreadyAsked) {
  BoardThree();
  people[0]->WantExit();
  timers_->StartExitCooldown(100);  // nobody leaves during this test
  car().WantExit(1);
  EXPECT_EQ(people[1]->status(), Status::WAITSTOPEXIT);
  EXPECT_EQ(people[2]->status(), Status::SIT);
  car().WantExit(5);
  EXPECT_EQ(people[2]->status(), Status::WAITSTOPEXIT);
}

TEST_F(RidersTest, ARiderWhoGotOffWalksAwayFromTheDoorAndIsGoneBeyondTwentyMetres) {
  BoardThree();
  game::Passenger* p = people[0];
  // Used to notice the removal of the person. Reading through `p` in the wait below would touch an
  // object that may be gone.
  engine::Ref<game::Passenger> ref(p);
  car().WantExit(1);
  world.RunFrames(1);
  ASSERT_EQ(p->status(), Status::RUNAWAY);
  EXPECT_EQ(p->transform().parent(), nullptr);
  glm::vec3 door = car().Door()->transform().position();
  // Compares x and z only, since the height of the door's transform need not match that of the
  // person's feet.
  EXPECT_NEAR(glm::distance(glm::vec2(p->transform().position().x, p->transform().position().z), glm::vec2(door.x, door.z)), 0, 0.05f);
  world.RunSeconds(2.0f);
  glm::vec3 at = p->transform().position();
  EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), glm::vec2(door.x, door.z)), 2.0f, 0.1f);
  EXPECT_GT(at.x, door.x);  // away from the door, on the door's side
  // At about 1 m/s it takes some 20 s to get 20 m away, so 25 s leaves a margin. The count of 2
  // afterwards shows that the removal does not subtract the rider a second time.
  ASSERT_TRUE(world.RunUntil([&] { return !ref; }, 25.0f));
  EXPECT_EQ(car().PassengerCount(), 2);
}

TEST_F(RidersTest, AWalkerTurnsAwayFromAWallAhead) {
  BoardThree();
  engine::GameObject& wall = engine::GameObject::Create("wall");
  wall.layer = physics::LayerMask::Building;
  wall.transform().SetPosition({2.8f, 1.5f, 1.0f});
  wall.AddComponent<physics::BoxCollider>(glm::vec3(1, 3, 30));
  car().WantExit(1);
  world.RunFrames(1);
  game::Passenger& p = *people[0];
  glm::vec3 before = p.transform().forward();
  world.RunSeconds(3.0f);
  // It never walked into the wall and has turned.
  EXPECT_LT(p.transform().position().x, 2.3f);
  EXPECT_LT(glm::dot(before, p.transform().forward()), 0.99f);
}

}  // namespace
}  // namespace gameplaytest
