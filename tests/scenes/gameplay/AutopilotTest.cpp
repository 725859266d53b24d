#include <cmath>
#include <string>

#include "../../support/DriveLookup.h"
#include "SceneKit.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "game/autopilot/Autopilot.h"
#include "game/controls/ButtonEngine.h"
#include "game/controls/ButtonHandbrake.h"
#include "game/controls/ControlPanel.h"
#include "game/controls/SliderGear.h"
#include "game/gameplay/FuelStation.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/RouteWaypoints.h"
#include "game/hud/CanvasTutorial.h"
#include "game/hud/WindowFuelStation.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "traffic/TrafficNetwork.h"
#include "vehicle/CarController.h"

namespace scenetest {
namespace {

class AutopilotDrive : public SceneFixture {
 protected:
  game::GameManager& StartRoute(int route) {
    game::PlayRun::In(engine::World::Get().context()).SetAutopilot(true);
    game::PlayRun::In(engine::World::Get().context()).SetStartRoute(route);
    EXPECT_TRUE(world.LoadScene("Gameplay"));
    EXPECT_TRUE(RunUntilPlaying());
    return *testsupport::DriveGameManager();
  }
  game::PlayerCar& car() { return *testsupport::DrivePlayerCar(); }
};

// It gets going the way a player does on the first route: key, lever to D, handbrake off, which
// is also what walks the first drive's hints through to the end; then it keeps under the limit.
TEST_F(AutopilotDrive, StartsThroughTheControlsAndKeepsUnderTheLimit) {
  game::GameManager& gm = StartRoute(1);
  ASSERT_TRUE(engine::FindObjectOfType<game::Autopilot>());
  auto* tutorial = engine::FindObjectOfType<game::CanvasTutorial>();
  ASSERT_TRUE(tutorial);
  EXPECT_FALSE(tutorial->done());

  float fastest = 0;
  float limit = gm.level()->GetComponent<game::RouteWaypoints>()->speedLimit;
  ASSERT_TRUE(world.RunUntil(
      [&] {
        fastest = std::max(fastest, car().Speed());
        return car().Speed() > 20.0f;
      },
      30.0f));
  EXPECT_TRUE(engine::FindObjectOfType<game::ButtonEngine>()->state());
  EXPECT_TRUE(car().carController()->engineRunning());
  EXPECT_EQ(engine::FindObjectOfType<game::SliderGear>()->slider()->value(), 1.0f);
  EXPECT_FALSE(engine::FindObjectOfType<game::ButtonHandbrake>()->state());
  EXPECT_TRUE(tutorial->done());
  world.RunUntil([&] { fastest = std::max(fastest, car().Speed()); return false; }, 15.0f);
  EXPECT_LT(fastest, limit);
}

// A car standing in its lane ahead: it slows and stops behind it with room to spare, without
// touching it.
TEST_F(AutopilotDrive, StopsBehindACarStandingAhead) {
  game::GameManager& gm = StartRoute(1);
  auto* autopilot = engine::FindObjectOfType<game::Autopilot>();
  ASSERT_TRUE(autopilot);
  // Past the first people waiting, on the straight.
  ASSERT_TRUE(world.RunUntil([&] { return autopilot->route().progress() > 80.0f && car().Speed() > 20.0f; }, 60.0f));
  float at = autopilot->route().progress() + 45.0f;
  glm::vec3 p = autopilot->route().PointAt(at);
  glm::vec3 d = glm::normalize(autopilot->route().PointAt(at + 1.0f) - p);
  engine::GameObject& standing = engine::GameObject::Create("StandingCar");
  standing.layer = physics::LayerMask::Traffic;
  standing.transform().SetPositionAndRotation(p, glm::quatLookAt(-d, glm::vec3(0, 1, 0)));
  standing.AddComponent<physics::BoxCollider>(glm::vec3(1.8f, 1.5f, 4.2f), glm::vec3(0, 0.75f, 0));
  float health = gm.GameplayData().Health;

  ASSERT_TRUE(world.RunUntil([&] { return car().Speed() < 0.5f && autopilot->route().progress() > at - 30.0f; }, 20.0f));
  world.RunSeconds(2.0f);
  float gap = glm::distance(car().transform().position(), p);
  EXPECT_GT(gap, 2.6f + 2.1f + 2.0f) << "stopped too close";
  EXPECT_LT(gap, 25.0f) << "stopped too early";
  EXPECT_EQ(gm.GameplayData().Health, health) << "it touched the car";
}

// With every light of the city stuck at red it stops at the first one on its way and waits there.
TEST_F(AutopilotDrive, WaitsAtARedLight) {
  StartRoute(1);
  traffic::TrafficNetwork* net = traffic::TrafficNetwork::Current();
  ASSERT_TRUE(net);
  traffic::LaneGraph graph = net->graph();
  for (auto& j : graph.junctions) {
    j.green = 0.01f;
    j.yellow = 0.01f;
    j.allRed = 100000.0f;
  }
  net->SetGraph(graph);
  world.RunSeconds(60.0f);
  EXPECT_LT(car().Speed(), 0.5f);
  const traffic::LaneGraph& g = net->graph();
  int lane;
  float s, d;
  ASSERT_TRUE(g.Nearest(car().transform().position(), lane, s, &d));
  const auto& l = g.lanes[static_cast<size_t>(lane)];
  ASSERT_GE(l.signal, 0) << "not waiting at a light";
  EXPECT_EQ(net->StateOf(l.signal), traffic::SignalState::Red);
  EXPECT_LT(g.Length(lane) - s, 40.0f);
  EXPECT_GT(g.Length(lane) - s, 0.5f) << "over the line";
}

// Whichever steering layout the settings show, it steers through it and keeps to the line.
TEST_F(AutopilotDrive, KeepsToTheRouteWithEverySteeringLayout) {
  const struct {
    const char* setting;
    game::ControlPanel::Layout layout;
  } cases[] = {{"steer", game::ControlPanel::Layout::Wheel}, {"analog", game::ControlPanel::Layout::Analog}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    engine::PlayerPrefs::SetString("Setting.ControlType", c.setting);
    engine::World::Get().context().Emplace<game::PlayRun>();  // a fresh run for the next case
    StartRoute(1);
    ASSERT_TRUE(game::ControlPanel::Current());
    EXPECT_EQ(game::ControlPanel::Current()->ActiveLayout(), c.layout);
    auto* autopilot = engine::FindObjectOfType<game::Autopilot>();
    ASSERT_TRUE(autopilot);
    float worst = 0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
          float along, offset;
          if (autopilot->route().Locate(car().transform().position(), 30, 50, along, offset))
            worst = std::max(worst, offset);
          return autopilot->route().progress() > 120.0f;
        },
        60.0f));
    EXPECT_LT(worst, 1.5f) << "strayed from the line";
  }
}

// Low on fuel with a station beside the road ahead, it turns into the forecourt, fills the tank
// in the fuel window, closes it and drives on from the station's exit.
TEST_F(AutopilotDrive, FillsUpAtAStationBelowAQuarterTank) {
  game::GameManager& gm = StartRoute(12);
  auto stations = gm.level()->gameObject().GetComponentsInChildren<game::FuelStation>();
  ASSERT_FALSE(stations.empty());
  const game::FuelStation& station = *stations.front();
  const auto& wps = gm.level()->GetComponent<game::RouteWaypoints>()->waypoints;
  // Put the minibus on the route about 60 m before the station, moving.
  glm::vec3 at = station.transform().position();
  size_t near = 0;
  for (size_t i = 0; i < wps.size(); ++i)
    if (glm::distance(wps[i].position, at) < glm::distance(wps[near].position, at)) near = i;
  size_t from = near;
  while (from > 0 && glm::distance(wps[from].position, at) < 60.0f) --from;
  ASSERT_LT(from, near);
  glm::vec3 start = wps[from].position + glm::vec3(0, 0.3f, 0);
  glm::vec3 dir = glm::normalize(wps[from + 1].position - wps[from].position);
  world.RunSeconds(4.0f);  // engine, gear and handbrake first
  auto* rb = car().carController()->rigidbody();
  rb->SetVelocity(glm::vec3(0.0f));
  car().transform().SetPositionAndRotation(start, glm::quatLookAt(-dir, glm::vec3(0, 1, 0)));
  car().carController()->SetFuelTank(0.2f);
  float moneyBefore = gm.GameplayData().Money = 20000;

  auto* window = engine::FindObjectOfType<game::WindowFuelStation>();
  ASSERT_TRUE(window);
  ASSERT_TRUE(world.RunUntil([&] { return window->window->activeSelf(); }, 40.0f)) << "never reached the station";
  ASSERT_TRUE(world.RunUntil([&] { return !window->window->activeSelf(); }, 40.0f)) << "never left the window";
  EXPECT_GT(car().Fuel(), 0.9f);
  EXPECT_LT(gm.GameplayData().Money, moneyBefore);
  glm::vec3 exitAt = car().transform().position();
  ASSERT_TRUE(world.RunUntil([&] { return glm::distance(car().transform().position(), exitAt) > 20.0f; }, 20.0f))
      << "did not drive on after filling up";
  EXPECT_EQ(gm.State(), game::GameState::PLAYING);
}

}  // namespace
}  // namespace scenetest
