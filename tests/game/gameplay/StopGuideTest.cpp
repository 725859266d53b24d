/*
 * Tests the rules that pick the stop advice, with hand-made buses, riders and zones and no
 * simulation. The fixture lays a straight RouteLine, and its helpers locate what they build on
 * that line, so places are compared by their distance along the route. Decide passes the riders_
 * and zones_ that a test has filled in to the guide and returns a fresh result, whose shown flags
 * follow the order of those lists. The last test covers RouteLine by itself, including how a hint
 * keeps the bus on the right leg.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/gameplay/RouteLine.h"
#include "game/gameplay/StopGuide.h"

namespace {

using Advice = game::StopGuide::Advice;
using Kind = game::StopGuide::Kind;

// A straight route north along x = 0; the minibus keeps to it, its door 1.3 m to its left and
// 1 m ahead of its middle, as the game's buses have it. People wait at the kerb 3.75 m left.
class StopGuideTest : public ::testing::Test {
 protected:
  // The 13 points run from z = 0 to 300, so on this route the distance along the line equals z.
  void SetUp() override {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= 12; ++i) points.push_back({0, 0, i * 25.0f});
    line_.Take(points);
  }
  // The door lies 1 m ahead of the middle: a bus at z = 97 has its door at 98. A free seat is left
  // at the default, and the test of a full minibus clears it.
  game::StopGuide::Bus BusAt(float z, float kmh, int seated = 0, int wantOff = 0) const {
    game::StopGuide::Bus bus;
    bus.position = {0, 0, z};
    bus.door = {kDoorRight, 0, z + kDoorAhead};
    bus.speed = kmh;
    bus.seated = seated;
    bus.wantOff = wantOff;
    bus.along = line_.Locate(bus.position).along;
    bus.onRoute = true;
    return bus;
  }
  game::StopGuide::Rider RiderAt(float z, bool waiting = true) const {
    glm::vec3 at{-3.75f, 0.15f, z};
    return {at, waiting, line_.Locate(at).along};
  }
  // The box is 10 m long and centred on z, so a zone at 200 reaches from 195 to 205.
  game::StopGuide::Zone ZoneAt(float z, bool used = false) const {
    auto box = game::StopGuide::ZoneBox({0, 0, z}, {1, 0, 0}, {0, 0, 1}, {0, 2.5f, 0}, {3.5f, 5, 10});
    return {box, used, line_.Locate(box.center).along};
  }
  // lastUsed is the index in zones_ of the zone driven through last, with -1 for none.
  game::StopGuide::Result Decide(const game::StopGuide::Bus& bus, int lastUsed = -1) const {
    game::StopGuide::Result out;
    guide_.Decide(bus, riders_, zones_, lastUsed, out);
    return out;
  }

  static constexpr float kDoorRight = -1.3f;
  static constexpr float kDoorAhead = 1.0f;
  game::RouteLine line_;
  game::StopGuide guide_{game::StopGuide::Def{}};
  std::vector<game::StopGuide::Rider> riders_;
  std::vector<game::StopGuide::Zone> zones_;
};

// The cases walk through the ranges on both sides of the person. At z = 97 the door is sqrt(2.45 *
// 2.45 + 2 * 2), about 3.2 m, from them, so speed alone decides there: 2 km/h is slow enough and 5
// is not. 25 m past them the prompt still shows, 40 m past them it has gone.
TEST_F(StopGuideTest, APromptForAWaitingPersonSaysTooFastTooFarOrNothingAtTheRightSpot) {
  riders_ = {RiderAt(100)};
  const struct {
    const char* what;
    float z, kmh;
    Advice advice;
  } cases[] = {
      {"still far off, fast", 50, 30, Advice::None},
      {"coming up fast", 80, 30, Advice::TooFast},
      {"stopped 15 m short", 85, 0, Advice::TooFar},
      {"stopped with the door 3 m from them", 97, 0, Advice::Ready},
      {"at the spot, creeping at walking pace", 97, 2, Advice::Ready},
      {"at the spot but still rolling", 97, 5, Advice::TooFast},
      {"stopped 25 m past them", 125, 0, Advice::TooFar},
      {"well past them", 140, 0, Advice::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Decide(BusAt(c.z, c.kmh));
    EXPECT_EQ(r.advice, c.advice);
    EXPECT_EQ(r.focus, c.advice == Advice::None ? Kind::None : Kind::Rider);
    ASSERT_EQ(r.riderShown.size(), 1u);
    EXPECT_TRUE(r.riderShown[0]) << "a waiting person keeps their box while a seat is free";
  }
}

TEST_F(StopGuideTest, ReadyIsExactlyWhenThePersonWalksToTheDoor) {
  // The guide's "right spot" is the passengers' own rule: door nearer than the walking distance,
  // minibus within the waving distance and at walking pace or slower.
  riders_ = {RiderAt(100)};
  const auto rules = game::Passenger::BoardingRules();
  for (float z = 80; z <= 120; z += 0.25f) {
    for (float kmh : {0.0f, 2.0f, 2.5f, 7.0f}) {
      auto bus = BusAt(z, kmh);
      // The walk to the door is measured flat, in x and z, while the waving distance runs from the
      // middle of the bus with height included. Steps of 0.25 are exact in a float, so the loop
      // reaches z = 120 without drift.
      float p = glm::distance(glm::vec2(bus.door.x, bus.door.z), glm::vec2(-3.75f, 100));
      float d = glm::distance(bus.position, riders_[0].position);
      bool walks = p < rules.walkDistance && d < rules.waveDistance && kmh <= rules.walkWhileSpeed;
      EXPECT_EQ(Decide(bus).advice == Advice::Ready, walks) << "z " << z << " at " << kmh << " km/h";
    }
  }
}

TEST_F(StopGuideTest, AFullMinibusOrSomeoneNotWaitingGetsNoBoxAndNoPrompt) {
  riders_ = {RiderAt(100), RiderAt(60, false)};
  auto bus = BusAt(97, 0);
  bus.seatFree = false;
  auto r = Decide(bus);
  EXPECT_EQ(r.advice, Advice::None);
  EXPECT_FALSE(r.riderShown[0]);
  EXPECT_FALSE(r.riderShown[1]);
  EXPECT_LT(r.nextStop, 0) << "no stop to head for";

  // With a seat free again and the bus right beside the person at 60, the waiting flag alone keeps
  // that box hidden.
  r = Decide(BusAt(58, 0));
  EXPECT_FALSE(r.riderShown[1]) << "not waiting (asleep, aboard or gone)";
  EXPECT_TRUE(r.riderShown[0]);
}

TEST_F(StopGuideTest, TheBoxIsWhereTheDoorComesWithinWalkingDistance) {
  game::RouteLine::Spot spot = line_.Locate({-3.75f, 0.15f, 100});
  auto box = guide_.RiderBox({-3.75f, 0.15f, 100}, spot, kDoorRight);
  const float reach = game::Passenger::BoardingRules().walkDistance;
  // What the box length depends on is the door's sideways distance, 3.75 - 1.3 = 2.45 m. With a
  // reach of 8 m the half length is sqrt(64 - 2.45 * 2.45), about 7.6 m.
  const float side = 3.75f - 1.3f;
  EXPECT_NEAR(box.half.y, std::sqrt(reach * reach - side * side), 1e-4f);
  EXPECT_NEAR(box.half.x, 1.3f, 1e-6f) << "as wide as the minibus to its door";
  EXPECT_NEAR(glm::distance(box.center, glm::vec3(0, 0, 100)), 0.0f, 1e-4f);
  // Along its kerb-side edge the door is within reach; a step beyond either end it is not.
  auto reachable = [&](float z) { return glm::distance(glm::vec2(kDoorRight, z), glm::vec2(-3.75f, 100)) < reach; };
  // The loop stops at 99 percent of the half length because the rule is a strict "nearer than": at
  // the very end the door is exactly at reach, and rounding would decide.
  for (float t = -0.99f; t <= 0.99f; t += 0.01f) EXPECT_TRUE(reachable(100 + t * box.half.y)) << t;
  EXPECT_FALSE(reachable(100 + box.half.y + 0.05f));
  EXPECT_FALSE(reachable(100 - box.half.y - 0.05f));

  // The box follows the rules it is given, not numbers of its own.
  game::Passenger::Rules shorter;
  shorter.walkDistance = 5;
  game::StopGuide strict(game::StopGuide::Def{}, shorter);
  EXPECT_NEAR(strict.RiderBox({-3.75f, 0.15f, 100}, spot, kDoorRight).half.y, std::sqrt(25 - side * side), 1e-4f);

  // Someone standing well off the route gets the box moved over towards them, so it can be met.
  auto far = guide_.RiderBox({-12, 0.15f, 100}, line_.Locate({-12, 0.15f, 100}), kDoorRight);
  EXPECT_LT(far.center.x, -1.0f);
  EXPECT_NEAR(std::abs(-12 - (far.center.x + kDoorRight)), reach * 0.8f, 1e-3f);
  EXPECT_GT(far.half.y, 1.0f);
}

TEST_F(StopGuideTest, TheNextDropOffZoneShowsWhileSomeoneIsSeated) {
  zones_ = {ZoneAt(200)};
  auto r = Decide(BusAt(180, 20));
  EXPECT_FALSE(r.zoneShown[0]) << "nobody aboard to ask";
  EXPECT_EQ(r.advice, Advice::None);

  const struct {
    const char* what;
    float z, kmh;
    Advice advice;
  } cases[] = {
      {"far off", 150, 30, Advice::None},
      {"coming up fast", 180, 20, Advice::TooFast},
      {"stopped short of the box", 185, 0, Advice::TooFar},
      {"creeping at 3 km/h: too fast to get off", 190, 3, Advice::TooFast},
  };
  // The zone is shown in all four cases, even far off where there is no advice yet: a seated rider
  // is enough for the marker, while the prompt also needs the bus to be near.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    r = Decide(BusAt(c.z, c.kmh, 1));
    EXPECT_TRUE(r.zoneShown[0]);
    EXPECT_EQ(r.advice, c.advice);
    EXPECT_EQ(r.focus, c.advice == Advice::None ? Kind::None : Kind::Zone);
  }
  // The near end is at 195, so from 150 there are 45 m to go.
  EXPECT_NEAR(Decide(BusAt(150, 30, 1)).nextStop, 45.0f, 1e-3f) << "to the near end of the box";
}

// Zone 0 is used and was the last one driven through, and two riders are calling. The advice then
// depends on speed alone: 3 km/h is still too fast and 2.9 is slow enough. At 250, 45 m beyond the
// box, the used zone is no longer drawn, but the prompt stays and its focus is still zone 0.
TEST_F(StopGuideTest, RidersCallingForTheStopMakeSpeedAllThatMatters) {
  zones_ = {ZoneAt(200, true), ZoneAt(280)};
  const struct {
    const char* what;
    float z, kmh;
    Advice advice;
    bool usedZoneShown;
  } cases[] = {
      {"just through the zone, still fast", 206, 25, Advice::TooFast, true},
      {"slowed to 3 km/h", 208, 3, Advice::TooFast, true},
      {"below 3 km/h: they get off", 210, 2.9f, Advice::Ready, true},
      {"long past the zone", 250, 25, Advice::TooFast, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Decide(BusAt(c.z, c.kmh, 1, 2), 0);
    EXPECT_EQ(r.advice, c.advice);
    EXPECT_EQ(r.focus, Kind::Zone);
    EXPECT_EQ(r.index, 0);
    EXPECT_EQ(static_cast<bool>(r.zoneShown[0]), c.usedZoneShown);
    EXPECT_TRUE(r.zoneShown[1]) << "someone is still seated for the next zone";
  }
  // Calling riders come before a waiting person: stopping serves both.
  riders_ = {RiderAt(215)};
  // The person at 215 is near enough to matter, so the focus shows which of the two claims wins.
  EXPECT_EQ(Decide(BusAt(210, 10, 0, 1), 0).focus, Kind::Zone);
}

TEST_F(StopGuideTest, TheNextZoneIsTheFirstAheadAndTheNextStopTheNearestAhead) {
  zones_ = {ZoneAt(150), ZoneAt(250), ZoneAt(100, true)};
  riders_ = {RiderAt(230), RiderAt(120)};
  // From 200 the zone at 150 and the person at 120 lie behind and do not count. Ahead are the
  // person in 30 m and the near end of the zone at 250 in 45 m.
  auto r = Decide(BusAt(200, 30, 1));
  EXPECT_FALSE(r.zoneShown[0]) << "left behind unused";
  EXPECT_TRUE(r.zoneShown[1]);
  EXPECT_FALSE(r.zoneShown[2]) << "used";
  EXPECT_NEAR(r.nextStop, 30.0f, 1e-3f) << "the person at 230 comes before the zone at 245";

  r = Decide(BusAt(100, 30, 1));
  EXPECT_TRUE(r.zoneShown[0]);
  EXPECT_NEAR(r.nextStop, 20.0f, 1e-3f);

  // Without a route the nearest unused zone is next, and distances are straight.
  auto off = BusAt(240, 30, 1);
  // Off the route there is no ahead or behind, so the person at 230 now competes from sqrt(100 +
  // 3.75 * 3.75), about 10.7 m, and loses to the zone's near end at 245.
  off.onRoute = false;
  r = Decide(off);
  EXPECT_TRUE(r.zoneShown[1]);
  EXPECT_FALSE(r.zoneShown[0]);
  EXPECT_NEAR(r.nextStop, 5.0f, 1e-3f) << "to the zone's near end, nearer than the person 10.7 m off";
}

TEST(RouteLine, LocatesAlongTheLineAndFollowsTheLegTheMinibusIsOn) {
  // Out north and back south 6 m to the side, in 10 m steps: a place between the legs can be
  // nearer the way back while the minibus is still on the way out.
  std::vector<glm::vec3> points;
  for (int i = 0; i <= 10; ++i) points.push_back({0, 0, i * 10.0f});
  for (int i = 10; i >= 0; --i) points.push_back({6, 0, i * 10.0f});
  game::RouteLine line;
  line.Take(points);
  // 100 m out, 6 m across and 100 m back.
  EXPECT_FLOAT_EQ(line.length(), 206);
  auto out = line.Locate({-2, 5, 40});
  EXPECT_NEAR(out.along, 40, 1e-4f);
  EXPECT_NEAR(out.away, 2, 1e-4f);
  EXPECT_NEAR(out.point.y, 0, 1e-6f) << "on the line, at its height";
  EXPECT_NEAR(glm::dot(out.right, glm::vec3(1, 0, 0)), 1, 1e-6f) << "right of going north is east";
  // x = 3.2 is 3.2 m from the way out but 2.8 m from the way back, so a search of the whole line
  // gives 100 + 6 + 50 = 156.
  EXPECT_NEAR(line.Locate({3.2f, 0, 50}).along, 156.0f, 1e-3f);
  // The second argument is the segment the bus was last on. Segments 0 to 9 lead out, 10 crosses
  // over and 11 to 20 lead back, so 4 covers z = 40 to 50 on the way out and 15 covers 60 to 50 on
  // the way back.
  EXPECT_NEAR(line.Follow({3.2f, 0, 50}, 4).along, 50.0f, 1e-3f) << "still on the way out";
  EXPECT_NEAR(line.Follow({6, 0, 50}, 15).along, 156.0f, 1e-3f) << "on the way back";
  EXPECT_NEAR(line.Follow({20, 0, 50}, 4).along, 156.0f, 1e-3f) << "far from the hint: the whole line";
  // A line without points has no segment to name, and -1 says so.
  EXPECT_EQ(game::RouteLine().Locate({0, 0, 0}).segment, -1);
}

}  // namespace
