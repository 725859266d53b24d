#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/ORNCity.h"
#include "game/world/WeatherController.h"
#include "render/FrontEnd.h"
#include "../../support/TestWindow.h"
#include "scenes/maps/MapInfo.h"
#include "scenes/maps/MapSceneBuilder.h"

namespace {

using engine::testing::TestWorld;

// Draws the shipped maps through a real window from the driver's seat along their lanes, by day
// and by night: nothing may raise a GL error and no view may cost 200 draw calls or more.
// MINIBUS_TEST_SHOTS=<folder> keeps a few pictures for a person to look at.
class MapView : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() {
    front_ = testsupport::OpenTestWindow(960, 540, &error_);
  }
  // The window stays open until the process ends (the GL driver's leftovers would look like
  // leaks otherwise).
  static void TearDownTestSuite() {}
  void SetUp() override {
    if (!front_) GTEST_SKIP() << "no window: " << error_;
  }

  // Renders the frame and returns its draw calls; keeps the picture when asked to.
  int Shoot(const std::string& name) {
    world.RunFrames(1);
    front_->PumpEvents();
    front_->Render();
    if (const char* keep = std::getenv("MINIBUS_TEST_SHOTS")) {
      std::filesystem::create_directories(keep);
      front_->Screenshot(std::string(keep) + "/" + name + ".png");
    }
    return front_->lastDrawCalls();
  }

  void Views(bool night) {
    game::ORNCity::isNight = night;
    scenes::RegisterMapScenes({GetParam()});
    ASSERT_NE(world.LoadScene(GetParam()), nullptr);
    auto* info = engine::FindObjectOfType<scenes::MapInfo>();
    ASSERT_NE(info, nullptr);
    engine::FindObjectOfType<game::WeatherController>()->UpdateWeather();

    engine::GameObject& camGo = engine::GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<engine::Camera>();
    cam.farClipPlane = 250.0f;  // the farthest drawing distance of the graphics levels

    std::string tag = std::string(GetParam()) + (night ? "-night" : "-day");
    auto poses = info->SpawnPoses();
    ASSERT_FALSE(poses.empty());
    int worst = 0, shots = 0;
    size_t step = std::max<size_t>(1, poses.size() / 16);
    for (size_t i = 0; i < poses.size(); i += step) {
      const auto& pose = poses[i];
      // From the driver's seat, a little back along the lane, looking down the road.
      glm::quat turn = glm::angleAxis(glm::radians(pose.yaw), glm::vec3(0, 1, 0));
      glm::vec3 fwd = turn * glm::vec3(0, 0, 1);
      camGo.transform().SetPositionAndRotation(pose.position - fwd * 6.0f + glm::vec3(0, 2.4f, 0),
                                               turn * glm::angleAxis(glm::radians(6.0f), glm::vec3(1, 0, 0)));
      int draws = Shoot(tag + "-" + std::to_string(shots++));
      worst = std::max(worst, draws);
      EXPECT_FALSE(front_->glErrorSeen());
    }
    // And one from above the middle of the map, where the most is in view.
    glm::vec2 mid = (info->map().groundMin + info->map().groundMax) * 0.5f;
    camGo.transform().SetPositionAndRotation({mid.x, 60.0f, mid.y - 120.0f},
                                             glm::angleAxis(glm::radians(25.0f), glm::vec3(1, 0, 0)));
    worst = std::max(worst, Shoot(tag + "-above"));
    RecordProperty("worst_draw_calls", worst);
    EXPECT_LT(worst, 200);
    game::ORNCity::isNight = false;
  }

  static render::FrontEnd* front_;
  static std::string error_;
  TestWorld world;
};

render::FrontEnd* MapView::front_ = nullptr;
std::string MapView::error_;

TEST_P(MapView, DayViewsStayUnderTheDrawBudget) { Views(false); }
TEST_P(MapView, NightViewsStayUnderTheDrawBudget) { Views(true); }

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapView, ::testing::Values("MapCity", "MapOutskirts"));

}  // namespace
