#include "HudFixture.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/Finisher.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/RouteWaypoints.h"
#include "game/hud/MiniMapGuide.h"

namespace {

// The minimap as the drive has it: a camera 120 m over the minibus looking down into the
// top-left corner, the guidance on the HUD's canvas, and a straight route north.
class MiniMapGuideTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    engine::Screen::SetSize(1280, 720);
    auto& camGo = engine::GameObject::Create("MiniMap");
    camGo.transform().SetPositionAndRotation({0, 120, 0}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    cam_ = &camGo.AddComponent<engine::Camera>();
    cam_->depth = 1;
    cam_->viewport = {0.015f, 0.12f, 0.17f, 0.3f};
    auto& guideGo = engine::GameObject::Create("MiniMapGuide", &ui->transform());
    engine::RectTransform::Of(guideGo).Stretch({0, 0}, {0, 0});
    guide_ = &guideGo.AddComponent<game::MiniMapGuide>(cam_);
    auto& routeGo = engine::GameObject::Create("Route");
    route_ = &routeGo.AddComponent<game::RouteWaypoints>();
    for (int i = 0; i < 40; ++i) route_->editWaypoints().push_back({{0.0f, 0.0f, i * 25.0f}, 0});
  }
  void TearDown() override {
    engine::Screen::SetSize(1920, 1080);
    HudTest::TearDown();
  }
  // The minimap's guidance pieces showing (the top arrow's left out), in screen pixels.
  std::vector<glm::vec4> ShownBounds() {
    std::vector<glm::vec4> out;
    for (engine::Transform* t : guide_->transform().children())
      if (t->gameObject().activeSelf() && t->gameObject().name() != "pointer")
        out.push_back(engine::RectTransform::Of(t->gameObject()).ComputeRect().ScreenBounds());
    return out;
  }
  // Where a world point is drawn on the HUD canvas, in its units (origin bottom-left).
  glm::vec2 OnCanvas(const glm::vec3& world) {
    glm::vec3 s = cam_->WorldToScreenPoint(world);
    float scale = guide_->GetComponentInParent<engine::Canvas>()->scaleFactor();
    return glm::vec2(s.x, 720.0f - s.y) / scale;
  }
  // The shown guidance pieces of a size, nearest first to `near` (canvas units).
  engine::RectTransform* PieceNear(glm::vec2 near, glm::vec2 size) {
    engine::RectTransform* best = nullptr;
    for (engine::Transform* t : guide_->transform().children()) {
      auto& rt = engine::RectTransform::Of(t->gameObject());
      if (!t->gameObject().activeSelf() || std::abs(rt.sizeDelta.y - size.y) > 1e-3f ||
          (size.x > 0 && std::abs(rt.sizeDelta.x - size.x) > 1e-3f))
        continue;
      if (!best || glm::distance(rt.anchoredPosition, near) < glm::distance(best->anchoredPosition, near)) best = &rt;
    }
    return best;
  }
  engine::Camera* cam_ = nullptr;
  game::MiniMapGuide* guide_ = nullptr;
  game::RouteWaypoints* route_ = nullptr;
};

TEST_F(MiniMapGuideTest, ShowsTheRouteAheadAndTheBusInsideTheMapCorner) {
  world.RunFrames(2);
  EXPECT_TRUE(guide_->busShown());
  EXPECT_GT(guide_->segmentsShown(), 0);
  EXPECT_FALSE(guide_->finishShown()) << "no finish in this level";
  // Every piece lies within the minimap's corner of the screen (pixels, origin top-left), with
  // the rotated line pieces allowed their width beyond it.
  glm::vec4 area{0.015f * 1280, 0.12f * 720, (0.015f + 0.17f) * 1280, (0.12f + 0.3f) * 720};
  for (const glm::vec4& b : ShownBounds()) {
    EXPECT_GE(b.x, area.x - 20);
    EXPECT_LE(b.z, area.z + 20);
    EXPECT_GE(720 - b.w, area.y - 20);
    EXPECT_LE(720 - b.y, area.w + 20);
  }
}

TEST_F(MiniMapGuideTest, PassedRouteIsDroppedAndTheFinishShowsOnceInView) {
  // The finish belongs to the level, under the object with the route, as levels are built.
  auto& finishGo = engine::GameObject::Create("Finish", &route_->transform());
  finishGo.AddComponent<game::Finisher>();
  finishGo.transform().SetPosition({0, 0, 975});
  world.RunFrames(2);
  int atStart = guide_->segmentsShown();
  EXPECT_FALSE(guide_->finishShown()) << "a kilometre away, off the map";

  // Near the end of the route: only the last stretch is left, and the finish is on the map.
  car->transform().SetPosition({0, 0, 940});
  cam_->transform().SetPosition({0, 120, 940});
  world.RunFrames(2);
  EXPECT_TRUE(guide_->finishShown());
  EXPECT_GT(guide_->segmentsShown(), 0);
  EXPECT_LE(guide_->segmentsShown(), 2);
  EXPECT_GE(atStart, guide_->segmentsShown());

  // Without a camera or a player's vehicle nothing is drawn.
  vehicle::VehicleRegistry::SetPlayerVehicle(nullptr);
  world.RunFrames(1);
  EXPECT_FALSE(guide_->busShown());
  EXPECT_TRUE(ShownBounds().empty());
}

// People of the level show as dots while awake; asleep (far from the bus) they are not drawn, and
// one that wakes is on the map within a quarter of a second.
TEST_F(MiniMapGuideTest, RidersShowWhileAwake) {
  auto person = [&](const char* name, glm::vec3 at) -> game::Passenger& {
    engine::BuildScope scope;
    auto& go = engine::GameObject::Create(name, &route_->transform());
    go.transform().SetPosition(at);
    auto& passenger = go.AddComponent<game::Passenger>();
    passenger.BindSession(*session_);
    return passenger;
  };
  game::Passenger& near = person("near", {4, 0, 25});
  game::Passenger& far = person("far", {4, 0, 905});
  world.RunFrames(3);
  ASSERT_NE(near.status(), game::Passenger::Status::OFF);
  ASSERT_EQ(far.status(), game::Passenger::Status::OFF);
  EXPECT_EQ(guide_->ridersShown(), 1);

  car->transform().SetPosition({0, 0, 880});
  cam_->transform().SetPosition({0, 120, 880});
  world.RunSeconds(0.4f);
  ASSERT_EQ(near.status(), game::Passenger::Status::OFF) << "left behind, asleep again";
  ASSERT_NE(far.status(), game::Passenger::Status::OFF);
  EXPECT_EQ(guide_->ridersShown(), 1);
}

// The top arrow turns the way the route does: straight up on a straight road, and to the same
// side the minimap shows the route going when it turns off.
TEST_F(MiniMapGuideTest, TopArrowPointsWhereTheRouteGoes) {
  world.RunFrames(2);
  EXPECT_NEAR(guide_->pointerDegrees(), 0.0f, 1.0f);

  route_->editWaypoints() = {{{0, 0, 0}, 0}, {{60, 0, 0}, 0}, {{120, 0, 0}, 0}};
  world.RunFrames(2);
  float turn = guide_->pointerDegrees();
  EXPECT_NEAR(std::abs(turn), 90.0f, 1.0f);
  // The same side as the route's line on the minimap, which is drawn from the bus outwards.
  glm::vec3 bus = cam_->WorldToScreenPoint({0, 0, 0});
  glm::vec3 ahead = cam_->WorldToScreenPoint({60, 0, 0});
  EXPECT_EQ(turn > 0, ahead.x > bus.x) << "right on the map is a right turn";

  route_->editWaypoints().clear();
  world.RunFrames(1);
  EXPECT_TRUE(std::isnan(guide_->pointerDegrees())) << "no route_, no arrow";
}

// The pieces are moved only once they would be half a pixel off (1280×720: three quarters of a
// canvas unit), so the bus creeping a few centimetres at a time leaves them be for a few frames,
// but neither the bus's arrow nor the route's first piece (from the bus to the next waypoint)
// is ever further than that from where the map has them.
TEST_F(MiniMapGuideTest, PiecesFollowTheMapWithinHalfAPixel) {
  const float halfPixel = 0.5f / guide_->GetComponentInParent<engine::Canvas>()->scaleFactor();
  glm::vec3 bus{0, 0, 10};
  car->transform().SetPosition(bus);
  world.RunFrames(2);
  engine::RectTransform* arrow = PieceNear(OnCanvas(bus), {28, 18});
  auto firstPieceAt = [&] { return (OnCanvas(bus) + OnCanvas({0, 0, 25})) * 0.5f; };
  engine::RectTransform* first = PieceNear(firstPieceAt(), {0, game::MiniMapGuide::kLineWidth});
  ASSERT_TRUE(arrow && first);
  unsigned arrowVersion = arrow->transform().version();
  glm::vec2 arrowStart = arrow->anchoredPosition;
  // About a sixteenth of a pixel a frame, sideways: a pixel and a quarter in all.
  for (int step = 1; step <= 20; ++step) {
    SCOPED_TRACE(step);
    bus.x += 0.04f;
    car->transform().SetPosition(bus);
    world.RunFrames(1);
    if (step == 1) {
      EXPECT_EQ(arrow->transform().version(), arrowVersion) << "not moved for a sixteenth of a pixel";
    }
    EXPECT_LE(glm::distance(arrow->anchoredPosition, OnCanvas(bus)), halfPixel * 1.001f);
    EXPECT_LE(glm::distance(first->anchoredPosition, firstPieceAt()), halfPixel * 1.001f);
  }
  EXPECT_GT(arrow->anchoredPosition.x - arrowStart.x, halfPixel) << "it followed";
}

// Segments too far from the camera to be seen are not even projected; that must never drop one
// that crosses the map with both ends far off, nor a leg far along the route that comes back past
// the bus.
TEST_F(MiniMapGuideTest, RouteLegsThatPassTheMapFromFarOffAreDrawn) {
  route_->editWaypoints() = {{{0, 0, 0}, 0},      {{0, 0, 25}, 0},    {{0, 0, 500}, 0},
                             {{300, 0, 500}, 0},  {{300, 0, 30}, 0},  {{-300, 0, 30}, 0},
                             {{-300, 0, 500}, 0}, {{-20, 0, 500}, 0}, {{-20, 0, -20}, 0}};
  car->transform().SetPosition({0, 0, 5});
  world.RunFrames(2);
  // Bus to the second waypoint, on north off the map, the crossing at z 30, and the leg back.
  EXPECT_EQ(guide_->segmentsShown(), 4);
  // Both are cut to the map's square (about 69 m each way), so the crossing is centred on the
  // bus's line and the leg back halfway from the map's top edge to its end.
  engine::RectTransform* crossing = PieceNear(OnCanvas({0, 0, 30}), {0, game::MiniMapGuide::kLineWidth});
  engine::RectTransform* back = PieceNear(OnCanvas({-20, 0, 24}), {0, game::MiniMapGuide::kLineWidth});
  ASSERT_TRUE(crossing && back);
  EXPECT_LT(glm::distance(crossing->anchoredPosition, OnCanvas({0, 0, 30})), 1.0f);
  EXPECT_LT(std::abs(back->anchoredPosition.x - OnCanvas({-20, 0, 0}).x), 1.0f);
}

// What the guide keeps of the route (its nearest waypoint, the bounds of stretches of it) follows
// the route: waypoints moved after it was kept, and the bus jumping far along and back.
TEST_F(MiniMapGuideTest, KeptRouteFollowsChangedWaypointsAndJumps) {
  world.RunFrames(2);
  const int atStart = guide_->segmentsShown();
  ASSERT_GT(atStart, 0);
  // Two waypoints in the middle of a stretch far up the route brought back past the bus: the legs
  // to and from them cross the map.
  route_->editWaypoints().set(18, {{40, 0, 10}, 0});
  route_->editWaypoints().set(19, {{-40, 0, 10}, 0});
  world.RunFrames(1);
  EXPECT_EQ(guide_->segmentsShown(), atStart + 3);
  engine::RectTransform* across = PieceNear(OnCanvas({0, 0, 10}), {0, game::MiniMapGuide::kLineWidth});
  ASSERT_TRUE(across);
  EXPECT_LT(glm::distance(across->anchoredPosition, OnCanvas({0, 0, 10})), 1.0f) << "the leg across the bus";
  route_->editWaypoints().set(18, {{0, 0, 450}, 0});
  route_->editWaypoints().set(19, {{0, 0, 475}, 0});
  world.RunFrames(1);
  EXPECT_EQ(guide_->segmentsShown(), atStart);

  // Far along: only the end is left; back at the start: all of it again.
  car->transform().SetPosition({0, 0, 940});
  cam_->transform().SetPosition({0, 120, 940});
  world.RunFrames(1);
  EXPECT_LE(guide_->segmentsShown(), 2);
  car->transform().SetPosition({0, 0, 0});
  cam_->transform().SetPosition({0, 120, 0});
  world.RunFrames(1);
  EXPECT_EQ(guide_->segmentsShown(), atStart);
}

}  // namespace
