#include <gtest/gtest.h>

#include <set>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestWorld.h"
#include "game/data/Pool.h"
#include "game/gameplay/FuelStation.h"
#include "game/gameplay/ORNCity.h"
#include "game/world/ORNBuilding.h"
#include "game/world/ORNBuildingProp.h"
#include "game/world/ORNLightable.h"
#include "game/world/WeatherController.h"
#include "physics/BoxCollider.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "render/StaticBatcher.h"
#include "scenes/maps/MapInfo.h"
#include "scenes/maps/MapSceneBuilder.h"
#include "traffic/TrafficManager.h"
#include "traffic/TrafficNetwork.h"

namespace {

using engine::testing::TestWorld;

// One shipped map, loaded into a fresh world by its registered scene name.
class MapSceneTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    game::ORNCity::isNight = false;
    scenes::RegisterMapScenes({GetParam()});
    ASSERT_NE(world.LoadScene(GetParam()), nullptr);
    info = engine::FindObjectOfType<scenes::MapInfo>();
    ASSERT_NE(info, nullptr);
  }
  void TearDown() override { game::ORNCity::isNight = false; }

  // What a ray straight down from 50 m over (x, z) hits first, on every layer.
  int LayerBelow(glm::vec2 p) {
    physics::RaycastHit hit;
    if (!physics::Physics::Raycast({p.x, 50.0f, p.y}, {0, -1, 0}, 100.0f, physics::Physics::kDefaultRaycastLayers, hit))
      return -1;
    return hit.collider->gameObject().layer;
  }

  // Building a map takes a while under the sanitizers, so each test checks several things.
  void ShippedMapReadsCleanAndHasItsParts();
  void RaysFindRoadGroundAndBuildingLayers();
  void LitJunctionsGetLightsAndOthersNone();
  void NightSwitchLightsEverythingAndDayPutsItOut();
  void FuelStationTriggerAndExitPoint();
  void MapTriggerStandsDownForALevelStationOnItsForecourt();
  void DrawBatchesStayBounded();
  void MinimapPictureShowsTheRoads();

  TestWorld world;
  scenes::MapInfo* info = nullptr;
};

void MapSceneTest::ShippedMapReadsCleanAndHasItsParts() {
  const auto& map = info->map;
  EXPECT_EQ(map.name, GetParam());
  EXPECT_GE(map.roads.size(), 10u);
  EXPECT_GE(map.lots.size(), 8u);
  EXPECT_FALSE(map.fuelStations.empty());
  EXPECT_EQ(info->layout.graph.Validate(), "");
  for (const char* path : {"Environment/Sun", "Environment/Probe_DAY", "Environment/Traffic", "Environment/Weather",
                           "Ground", "Roads/RoadCollider", "Sidewalks", "Buildings", "Props", "Lamps", "FuelStations"})
    EXPECT_NE(world.Find(std::string(GetParam()) + "/" + path), nullptr) << path;
  EXPECT_FALSE(engine::FindObjectsOfType<game::ORNBuilding>().empty());
  EXPECT_FALSE(engine::FindObjectsOfType<game::ORNBuildingProp>().empty());
  EXPECT_FALSE(engine::FindObjectsOfType<game::ORNLightable>().empty());
  EXPECT_GT(info->SpawnPoses().size(), 20u);
}

void MapSceneTest::RaysFindRoadGroundAndBuildingLayers() {
  const auto& map = info->map;
  // The middle of every road is Road.
  for (size_t r = 0; r < map.roads.size(); ++r) {
    const auto& road = info->layout.roads[r];
    glm::vec2 mid = (road.start + road.end) * 0.5f;
    // Beside the centre line, clear of any lamp arm reaching over it.
    EXPECT_EQ(LayerBelow(mid + glm::vec2(road.dir.y, -road.dir.x) * 0.3f + road.dir * 2.0f), physics::LayerMask::Road)
        << "road " << r;
  }
  // Every building in the middle of its footprint is Building; the ground far out is Ground.
  int buildings = 0;
  for (auto* box : engine::FindObjectsOfType<physics::BoxCollider>()) {
    if (box->gameObject().layer != physics::LayerMask::Building) continue;
    glm::vec3 c = box->transform().position();
    ++buildings;
    int layer = LayerBelow({c.x, c.z});
    EXPECT_TRUE(layer == physics::LayerMask::Building || layer == physics::LayerMask::CityCollider)
        << "building at " << c.x << ", " << c.z << " has layer " << layer << " above it";
  }
  EXPECT_GT(buildings, 60);
  EXPECT_EQ(LayerBelow(map.groundMin + glm::vec2(0.5f)), physics::LayerMask::Ground);
  // Each pitched roof blocks the camera's view just over its building's walls, and nothing else.
  int roofs = 0;
  for (auto* box : engine::FindObjectsOfType<physics::BoxCollider>()) {
    if (box->gameObject().name() != "Roof") continue;
    ++roofs;
    EXPECT_EQ(box->gameObject().layer, physics::LayerMask::kViewBlocker);
    glm::vec3 c = box->transform().position();
    physics::RaycastHit hit;
    ASSERT_TRUE(
        physics::Physics::Raycast({c.x, 60.0f, c.z}, {0, -1, 0}, 100.0f, 1 << physics::LayerMask::kViewBlocker, hit));
    EXPECT_NEAR(hit.point.y, c.y + box->size().y * 0.5f, 0.05f);
    EXPECT_NE(LayerBelow({c.x, c.z}), physics::LayerMask::kViewBlocker) << "ordinary rays pass through a roof";
  }
  EXPECT_GT(roofs, 0);
}

void MapSceneTest::LitJunctionsGetLightsAndOthersNone() {
  const auto& map = info->map;
  const auto& graph = info->layout.graph;
  std::set<int> lit;
  for (size_t n = 0; n < map.nodes.size(); ++n)
    if (map.nodes[n].lights && info->layout.nodes[n].roads.size() >= 3) lit.insert(static_cast<int>(n));
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(graph.junctions.size(), lit.size());
  // One head per road coming in, both phases in use, and the lanes that enter wait for it.
  std::map<int, int> heads;
  for (const auto& s : info->layout.signals) ++heads[s.node];
  for (int n : lit) EXPECT_EQ(heads[n], static_cast<int>(info->layout.nodes[static_cast<size_t>(n)].roads.size()));
  EXPECT_EQ(heads.size(), lit.size());
  std::set<std::pair<int, int>> phases;
  for (const auto& s : graph.signals) phases.insert({s.junction, s.phase});
  EXPECT_EQ(phases.size(), 2 * lit.size());
  int waiting = 0;
  for (const auto& lane : graph.lanes) waiting += lane.signal >= 0;
  EXPECT_GE(waiting, static_cast<int>(graph.signals.size()));
  auto* network = engine::FindObjectOfType<traffic::TrafficNetwork>();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->graph().junctions.size(), lit.size());
  auto* manager = engine::FindObjectOfType<traffic::TrafficManager>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->network.get(), network);
}

void MapSceneTest::NightSwitchLightsEverythingAndDayPutsItOut() {
  auto* weather = engine::FindObjectOfType<game::WeatherController>();
  ASSERT_NE(weather, nullptr);
  // Every tile of buildings, props and lamps is in the controller's list.
  size_t switchables = engine::FindObjectsOfType<game::ORNBuilding>().size() +
                       engine::FindObjectsOfType<game::ORNBuildingProp>().size() +
                       engine::FindObjectsOfType<game::ORNLightable>().size();
  EXPECT_EQ(weather->switchables().size(), switchables);

  // The keyword is the switch; tiles of plain parts only (a field's huts) have nothing to light.
  auto glowing = [](engine::GameObject& go) {
    auto* r = go.GetComponent<engine::MeshRenderer>();
    bool all = !r->materials().empty();
    for (auto& m : r->materials()) all = all && m->IsKeywordEnabled(engine::Material::kEmission);
    return all;
  };
  auto emitting = [] {
    int n = 0;
    for (auto* r : engine::MeshRenderer::all())
      for (auto& m : r->sharedMaterials) n += glm::length(m->activeEmission()) > 0;
    return n;
  };
  auto lightsOn = [] {
    int on = 0;
    for (auto* l : engine::Light::all()) on += l->type == engine::LightType::Spot;
    return on;
  };
  for (auto* b : engine::FindObjectsOfType<game::ORNBuilding>()) EXPECT_FALSE(glowing(b->gameObject()));
  EXPECT_EQ(lightsOn(), 0);
  EXPECT_EQ(emitting(), 0);

  game::ORNCity::isNight = true;
  weather->UpdateWeather();
  EXPECT_EQ(weather->parts().sun->intensity, 0.0f);
  EXPECT_FALSE(weather->parts().probeDay->activeSelf());
  EXPECT_TRUE(weather->parts().probeNight->activeSelf());
  EXPECT_EQ(engine::RenderSettings::For(*weather->gameObject().scene()).skybox, weather->parts().nightSky);
  for (auto* b : engine::FindObjectsOfType<game::ORNBuilding>()) EXPECT_TRUE(glowing(b->gameObject()));
  for (auto* p : engine::FindObjectsOfType<game::ORNBuildingProp>()) EXPECT_TRUE(glowing(p->gameObject()));
  for (auto* l : engine::FindObjectsOfType<game::ORNLightable>()) {
    EXPECT_TRUE(glowing(l->gameObject()));
    ASSERT_TRUE(l->parts().lightShape);
    EXPECT_TRUE(l->parts().lightShape->activeSelf());
  }
  EXPECT_GT(lightsOn(), 20);
  EXPECT_GT(emitting(), static_cast<int>(switchables / 2));

  game::ORNCity::isNight = false;
  weather->UpdateWeather();
  for (auto* b : engine::FindObjectsOfType<game::ORNBuilding>()) EXPECT_FALSE(glowing(b->gameObject()));
  for (auto* l : engine::FindObjectsOfType<game::ORNLightable>()) EXPECT_FALSE(l->parts().lightShape->activeSelf());
  EXPECT_EQ(lightsOn(), 0);
}

void MapSceneTest::FuelStationTriggerAndExitPoint() {
  ASSERT_EQ(info->fuelStations.size(), info->map.fuelStations.size());
  for (const auto& st : info->fuelStations) {
    engine::GameObject* zone = world.Find(st.path);
    ASSERT_NE(zone, nullptr) << st.path;
    auto* station = zone->GetComponent<game::FuelStation>();
    ASSERT_NE(station, nullptr);
    auto* box = zone->GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    ASSERT_TRUE(station->respawnPoint);
    glm::vec3 exit = station->respawnPoint->transform().position();
    EXPECT_NEAR(glm::distance(exit, st.respawn), 0.0f, 0.01f);
    // Back on the road, outside the zone, facing the way the lane drives.
    EXPECT_EQ(info->layout.DistanceToPaved(info->map, {exit.x, exit.z}), 0.0f);
    EXPECT_GT(glm::distance(glm::vec2(exit.x, exit.z), glm::vec2(st.zoneCenter.x, st.zoneCenter.z)), st.zoneSize.z);
    scenes::LanePose lane = info->NearestPose(exit);
    EXPECT_LT(glm::distance(lane.position, exit), 0.5f);
    EXPECT_NEAR(std::remainder(lane.yaw - st.respawnYaw, 360.0f), 0.0f, 1.0f);
    // The zone lies on the forecourt, off the carriageway.
    glm::vec2 z(st.zoneCenter.x, st.zoneCenter.z);
    EXPECT_EQ(info->layout.DistanceToPaved(info->map, z), 0.0f);
  }
}

void MapSceneTest::MapTriggerStandsDownForALevelStationOnItsForecourt() {
  const auto& st = info->fuelStations.at(0);
  engine::GameObject* zone = world.Find(st.path);
  ASSERT_NE(zone, nullptr);
  engine::GameObject& levelZone = engine::GameObject::Create("FuelStation 1");
  levelZone.transform().SetPosition(st.zoneCenter + glm::vec3(2, 0, 0));
  levelZone.AddComponent<physics::BoxCollider>(glm::vec3(8, 4, 12)).SetTrigger(true);
  levelZone.AddComponent<game::FuelStation>();
  world.RunFrames(2);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(levelZone.activeSelf());
}

// The renderer merges static renderers per patch and look; count what it would draw within the
// farthest camera distance from the busiest spot of the map, at night (when glowing looks split).
// Everything in reach is counted, as if the camera saw all around, so this is a ceiling that must
// still leave the frame's 200 draw calls room for vehicles, people and the interface.
void MapSceneTest::DrawBatchesStayBounded() {
  game::ORNCity::isNight = true;
  engine::FindObjectOfType<game::WeatherController>()->UpdateWeather();
  render::StaticBatcher batcher;
  batcher.Update(engine::MeshRenderer::all());
  const float far = 250.0f;
  int worst = 0;
  for (const auto& pose : info->SpawnPoses()) {
    int draws = 0;
    for (const auto& b : batcher.batches()) {
      glm::vec3 c = glm::clamp(pose.position, b.bounds.min, b.bounds.max);
      draws += glm::distance(c, pose.position) <= far;
    }
    for (auto* r : engine::MeshRenderer::all()) {
      if (batcher.Contains(r) || !r->gameObject().activeInHierarchy()) continue;
      draws += r->mesh ? r->mesh->subMeshCount() : 0;
    }
    worst = std::max(worst, draws);
  }
  RecordProperty("worst_static_draws", worst);
  EXPECT_LT(worst, 150);
}

void MapSceneTest::MinimapPictureShowsTheRoads() {
  scenes::MapOutline outline = info->Outline();
  scenes::MapPicture pic = scenes::MapPicture::Draw(outline, 2.0f);
  ASSERT_GT(pic.width, 100);
  ASSERT_EQ(pic.rgba.size(), static_cast<size_t>(pic.width) * pic.height * 4);
  for (const auto& pose : info->SpawnPoses()) {
    glm::ivec2 px = pic.PixelOf({pose.position.x, pose.position.z});
    EXPECT_EQ(pic.At(px.x, px.y).a, 255) << "lane " << pose.lane;
  }
  // The middle of a building lot is off the road.
  const auto& lot = info->map.lots.front();
  glm::ivec2 px = pic.PixelOf((lot.min + lot.max) * 0.5f);
  EXPECT_EQ(pic.At(px.x, px.y).a, 0);
}

// Read-only checks first; the forecourt check adds a level station, so it comes last.
TEST_P(MapSceneTest, BuildsRoadsBuildingsLightsAndFuelStation) {
  ShippedMapReadsCleanAndHasItsParts();
  RaysFindRoadGroundAndBuildingLayers();
  LitJunctionsGetLightsAndOthersNone();
  MinimapPictureShowsTheRoads();
  FuelStationTriggerAndExitPoint();
  MapTriggerStandsDownForALevelStationOnItsForecourt();
}

TEST_P(MapSceneTest, NightSwitchAndDrawBatches) {
  NightSwitchLightsEverythingAndDayPutsItOut();
  DrawBatchesStayBounded();
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapSceneTest, ::testing::Values("MapCity", "MapOutskirts"));

}  // namespace
