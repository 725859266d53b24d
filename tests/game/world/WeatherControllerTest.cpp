/*
 * Builds a small map in code and checks how the static flag ORNCity::isNight reaches its lights,
 * probes, sky and switchable objects. Setting the flag alone changes nothing that already stands:
 * UpdateWeather applies it to the scene parts and to the switchables the controller has collected.
 * Objects created while the flag says night may take it up by themselves, which is why the order
 * of loading, setting the flag and updating matters in these tests. The last tests cover delayed
 * switching, its random delays and the placement marker.
 */
#include <gtest/gtest.h>

#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/testing/TestWorld.h"
#include "game/gameplay/ORNCity.h"
#include "game/world/ISwitchTime.h"
#include "game/world/ORNBuilding.h"
#include "game/world/ORNBuildingProp.h"
#include "game/world/ORNLightable.h"
#include "game/world/ORNPlacement.h"
#include "game/world/WeatherController.h"

using game::ORNCity;

namespace {

// One shared material for all windows, as a map file gives them: switching must not leak from
// one object to the next through it.
engine::MaterialPtr WindowMaterial() {
  // The static pointer keeps one material for the whole test run, so a keyword enabled on it
  // directly would still be set in later tests and on other objects.
  static engine::MaterialPtr m = [] {
    auto mat = std::make_shared<engine::Material>("windows");
    mat->emissionColor = {1.0f, 0.9f, 0.6f};
    return mat;
  }();
  return m;
}

// Windows on the second slot, as buildings have them; a lamp's glass is its only material.
engine::MeshRenderer& Renderer(engine::GameObject& go, bool lamp = false) {
  auto& r = go.AddComponent<engine::MeshRenderer>();
  if (lamp) r.sharedMaterials = {WindowMaterial()};
  else r.sharedMaterials = {std::make_shared<engine::Material>("wall"), WindowMaterial()};
  return r;
}

// The windows are last in both layouts, slot 1 of 2 on a building and slot 0 of 1 on a lamp, so
// back() finds them either way.
bool Glows(engine::MeshRenderer& r) { return r.sharedMaterials.back()->IsKeywordEnabled("_EMISSION"); }

// A small map: the sun, two probes, a building (with a renderer on a child), a prop that does not
// follow the flag by itself, and a lamp with its light shape.
void BuildMap(engine::Scene&) {
  auto& sunGo = engine::GameObject::Create("Sun");
  auto& sun = sunGo.AddComponent<engine::Light>(engine::LightType::Directional);
  // Differs from zero and from one, so the day test can tell the authored brightness from a
  // default.
  sun.intensity = 1.2f;
  auto& day = engine::GameObject::Create("Probe_DAY");
  day.AddComponent<engine::ReflectionProbe>();
  auto& night = engine::GameObject::Create("Probe_NIGHT");
  night.AddComponent<engine::ReflectionProbe>().night = true;
  // The map is authored as day, with only the day probe active, and the night test looks for the
  // two to trade places.
  night.SetActive(false);

  auto& building = engine::GameObject::Create("Building");
  building.AddComponent<game::ORNBuilding>();
  Renderer(engine::GameObject::Create("Block", &building.transform()));

  auto& prop = engine::GameObject::Create("Kiosk");
  prop.AddComponent<game::ORNBuildingProp>();
  Renderer(prop);

  auto& lamp = engine::GameObject::Create("Lamp");
  auto& lightable = lamp.AddComponent<game::ORNLightable>();
  engine::MeshRenderer& head = Renderer(lamp, true);
  auto& shape = engine::GameObject::Create("LightShape", &lamp.transform());
  // Starts hidden, so its being active later shows that the lamp was switched on.
  shape.SetActive(false);
  // The lamp gets its renderer and light shape by pointer, so both must exist before this call.
  lightable.Bind({&head, &shape});

  auto& weather = engine::GameObject::Create("Weather").AddComponent<game::WeatherController>();
  auto nightSky = std::make_shared<engine::Material>("night sky", engine::ShaderKind::Sky);
  nightSky->skyTopColor = {0.02f, 0.03f, 0.08f};
  auto daySky = std::make_shared<engine::Material>("day sky", engine::ShaderKind::Sky);
  weather.Bind({daySky, nightSky, &sun, &day, &night});
  // Day sky is put in place by hand as the authored look; the controller swaps it only when it
  // updates.
  engine::RenderSettings::Current().skybox = daySky;
}

class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is static and outlives the world, so it is cleared before and after each test to
    // keep one test's night out of the next.
    ORNCity::isNight = false;
    engine::SceneRegistry::Register("TestMap", BuildMap);
  }
  void TearDown() override { ORNCity::isNight = false; }

  // Dereferences both lookups, so the path must name an existing object with a renderer.
  engine::MeshRenderer& R(const char* path) { return *world.Find(path)->GetComponent<engine::MeshRenderer>(); }
  // Builds the map anew under whatever value the flag has at that moment. References from an
  // earlier load must not be used afterwards; the day test keeps each in its own block for that
  // reason.
  game::WeatherController& Load() {
    EXPECT_TRUE(world.LoadScene("TestMap"));
    return *engine::FindObjectOfType<game::WeatherController>();
  }

  engine::testing::TestWorld world;
};

}  // namespace

TEST_F(WeatherTest, NightTurnsTheSunOffSwapsProbeAndSkyAndLightsEverySwitchable) {
  game::WeatherController& weather = Load();
  // The building, the kiosk and the lamp; the renderer on the building's child is not counted
  // separately.
  EXPECT_EQ(weather.switchables().size(), 3u);
  // Read before the switch, because the version only says something by comparison: a higher number
  // afterwards means the ambient light was worked out again.
  unsigned envBefore = engine::RenderSettings::For(*weather.gameObject().scene()).environmentVersion();

  ORNCity::isNight = true;
  weather.UpdateWeather();

  EXPECT_EQ(weather.parts().sun->intensity, 0.0f);
  EXPECT_FALSE(world.Find("Probe_DAY")->activeSelf());
  EXPECT_TRUE(world.Find("Probe_NIGHT")->activeSelf());
  EXPECT_EQ(engine::ReflectionProbe::active(), world.Find("Probe_NIGHT")->GetComponent<engine::ReflectionProbe>());
  auto& settings = engine::RenderSettings::For(*weather.gameObject().scene());
  EXPECT_EQ(settings.skybox, weather.parts().nightSky);
  EXPECT_GT(settings.environmentVersion(), envBefore) << "ambient recomputed from the night sky";

  EXPECT_TRUE(Glows(R("Building/Block")));
  EXPECT_TRUE(Glows(R("Kiosk"))) << "props glow at night even when not nightable by themselves";
  EXPECT_TRUE(Glows(R("Lamp")));
  EXPECT_TRUE(world.Find("Lamp/LightShape")->activeSelf());
  EXPECT_FALSE(WindowMaterial()->IsKeywordEnabled("_EMISSION")) << "each renderer lights its own copy";
}

TEST_F(WeatherTest, DayLeavesTheAuthoredLightingAndADayAfterANightIsDayAgain) {
  ORNCity::isNight = true;
  {
    game::WeatherController& weather = Load();
    weather.UpdateWeather();
    EXPECT_TRUE(Glows(R("Kiosk")));
  }
  // The next drive is by day; its map scene is loaded anew. Switchables made while the flag still
  // says night show night until the controller puts them right.
  {
    game::WeatherController& weather = Load();
    EXPECT_TRUE(Glows(R("Building/Block")));
    EXPECT_FALSE(Glows(R("Kiosk"))) << "a prop that is not nightable keeps its authored look";
    // The flag changes after loading, so the glow seen above must be undone by the update and
    // cannot simply be absent.
    ORNCity::isNight = false;
    weather.UpdateWeather();
    EXPECT_FLOAT_EQ(weather.parts().sun->intensity, 1.2f);
    EXPECT_TRUE(world.Find("Probe_DAY")->activeSelf());
    EXPECT_FALSE(world.Find("Probe_NIGHT")->activeSelf());
    EXPECT_EQ(engine::RenderSettings::For(*weather.gameObject().scene()).skybox, weather.parts().daySky);
    for (const char* p : {"Building/Block", "Kiosk", "Lamp"}) EXPECT_FALSE(Glows(R(p))) << p;
    EXPECT_FALSE(world.Find("Lamp/LightShape")->activeSelf());
  }
}

TEST_F(WeatherTest, ADelayedSwitchComesBetweenOneAndFiveSecondsLater) {
  Load();
  auto* lamp = world.Find("Lamp")->GetComponent<game::ORNLightable>();
  lamp->SetNight(true);
  // The shortest delay is 1 s, so nothing may show at 0.95 s. The further 4.2 s reach 5.15 s, just
  // past the longest delay of 5 s.
  world.RunSeconds(0.95f);
  EXPECT_FALSE(world.Find("Lamp/LightShape")->activeSelf());
  EXPECT_TRUE(world.RunUntil([&] { return world.Find("Lamp/LightShape")->activeSelf(); }, 4.2f));
  EXPECT_TRUE(Glows(R("Lamp")));
}

TEST(SwitchDelays, EachWorldDrawsItsOwnDelaysFromItsOwnSeed) {
  engine::Context first, second;
  game::SwitchDelays::In(first).Seed(7);
  game::SwitchDelays::In(second).Seed(7);
  std::vector<float> drawn;
  // The first world draws three times before the second draws at all. With a shared generator the
  // second would continue at the fourth number; with its own it starts again from seed 7 and
  // repeats the same three.
  for (int i = 0; i < 3; ++i) drawn.push_back(game::ISwitchTime::RandomDelay(first));
  for (float d : drawn) {
    EXPECT_GE(d, 1.0f);
    EXPECT_LE(d, 5.0f);
  }
  // Guards against a constant delay, which would pass both the range check and the comparison
  // between worlds.
  EXPECT_NE(drawn[0], drawn[1]);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(game::ISwitchTime::RandomDelay(second), drawn[static_cast<size_t>(i)])
        << "the other world's draws do not move this one's sequence";
}

TEST_F(WeatherTest, SwitchablesWithoutRenderersOrLightChangeNothingAndLateOnesAreNotCollected) {
  game::WeatherController& weather = Load();
  auto& bare = engine::GameObject::Create("BareLamp");
  // Nothing is bound to this lamp, so its own start has neither renderer nor light shape to work
  // on.
  bare.AddComponent<game::ORNLightable>();
  auto& late = engine::GameObject::Create("LateBuilding");
  late.AddComponent<game::ORNBuilding>();
  Renderer(late);
  // The flag is still day while the new objects start, so the late building begins dark. Only the
  // controller could light it afterwards, and its list was filled before the building existed.
  world.RunFrames(1);
  ORNCity::isNight = true;
  weather.UpdateWeather();
  EXPECT_EQ(weather.switchables().size(), 3u);
  EXPECT_FALSE(Glows(*late.GetComponent<engine::MeshRenderer>()));
}

TEST_F(WeatherTest, PlacementMarkerMakesOneCopyAndDeletesIt) {
  auto& marker = engine::GameObject::Create("Marker");
  marker.transform().SetPosition({5, 0, 2});
  auto& placement = marker.AddComponent<game::ORNPlacement>();
  placement.Bind({nullptr, [](engine::Scene&, engine::Transform* parent) -> engine::GameObject& {
                    auto& go = engine::GameObject::Create("Bench", parent);
                    // The offset is there to be overridden: kept, it would put the bench at (5, 0,
                    // 2) + (3, 3, 3) = (8, 3, 5), yet the copy must stand exactly on the marker.
                    go.transform().SetLocalPosition({3, 3, 3});
                    return go;
                  }});
  placement.InstantiateObject();
  // The repeated call must not add a second bench. Deleting is checked without running a frame, so
  // the child has to leave the marker at once.
  placement.InstantiateObject();
  ASSERT_EQ(marker.transform().childCount(), 1);
  EXPECT_EQ(marker.transform().GetChild(0)->position(), glm::vec3(5, 0, 2));
  placement.DeleteObject();
  EXPECT_EQ(marker.transform().childCount(), 0);
}
