#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "../../render/Picture.h"
#include "../../support/TestWindow.h"
#include "PrefabKit.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/CustomDataV5.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/Passenger.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/VehicleCustom.h"
#include "render/FrontEnd.h"
#include "scenes/prefabs/PrefabGallery.h"

namespace prefabtest {
namespace {

// Draws the buses and people through a real window: no GL errors, and a bus with its riders
// costs few draw calls, however many people ride. MINIBUS_TEST_SHOTS=<folder> keeps the pictures.
class PrefabView : public PrefabFixture {
 protected:
  static void SetUpTestSuite() {
    front_ = testsupport::OpenTestWindow(960, 540, &error_);
  }
  // The window stays open until the process ends (the GL driver's leftovers would look like leaks).
  static void TearDownTestSuite() {}
  void SetUp() override {
    if (!front_) GTEST_SKIP() << "no window: " << error_;
    PrefabFixture::SetUp();
  }

  int Shoot(const std::string& name) {
    world.RunFrames(1);
    front_->PumpEvents();
    front_->Render();
    if (const char* keep = std::getenv("MINIBUS_TEST_SHOTS")) {
      std::filesystem::create_directories(keep);
      front_->Screenshot(std::string(keep) + "/" + name + ".png");
    }
    EXPECT_FALSE(front_->glErrorSeen()) << name;
    return front_->lastDrawCalls();
  }
  // Draws a frame and reads it back.
  Picture Look(const std::string& name) {
    Shoot(name);
    std::string dir = std::getenv("MINIBUS_TEST_SHOTS") ? std::getenv("MINIBUS_TEST_SHOTS")
                                                        : (std::filesystem::temp_directory_path() / "minibus-prefab-shots").string();
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name + ".png";
    Picture pic;
    EXPECT_TRUE(front_->Screenshot(path) && Picture::Load(path, &pic)) << path;
    return pic;
  }
  // A sun, and ground and a far wall all round in one bright green, so whatever is not green in
  // the picture is the bus.
  static void GreenWorld() {
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
    sun.AddComponent<engine::Light>(engine::LightType::Directional);
    auto green = std::make_shared<engine::Material>("Green");
    green->color = {0.1f, 0.9f, 0.1f, 1.0f};
    green->emissionColor = {0.1f, 0.8f, 0.1f};
    green->EnableKeyword(engine::Material::kEmission);
    engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Plane(200, 200), green);
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.transform().SetPosition({0, 0, 45});
    wall.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Box({200, 120, 1}), green);
  }
  static bool Green(glm::vec3 c) { return c.g > 0.2f && c.g > 1.6f * c.r && c.g > 1.6f * c.b; }

  static render::FrontEnd* front_;
  static std::string error_;
};

render::FrontEnd* PrefabView::front_ = nullptr;
std::string PrefabView::error_;

TEST_F(PrefabView, TheGalleryDraws) {
  ASSERT_NE(world.LoadScene(scenes::kPrefabGalleryScene), nullptr);
  world.RunFrames(2);
  // Three sides as the camera circles.
  int draws = 0;
  for (int shot = 0; shot < 3; ++shot) {
    if (shot > 0) world.RunSeconds(5.0f);
    draws = std::max(draws, Shoot("gallery-" + std::to_string(shot)));
  }
  RecordProperty("gallery_draw_calls", draws);
  EXPECT_GT(draws, 10);
}

TEST_F(PrefabView, ABusFullOfRidersCostsAboutAsMuchToDrawAsAnEmptyOne) {
  Road();
  engine::GameObject::Create("Database").AddComponent<game::Database>();
  engine::GameObject& sun = engine::GameObject::Create("Sun");
  sun.transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
  sun.AddComponent<engine::Light>(engine::LightType::Directional);
  auto ground = std::make_shared<engine::Material>("Ground");
  ground->mainTexture = "asphalt";
  engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Plane(40, 200), ground);
  engine::GameObject& bus = Make("minibus-4-drive", {0, 0.05f, 0});
  auto* car = bus.GetComponent<game::PlayerCar>();
  auto& drive = engine::GameObject::Create("Drive").AddComponent<game::DriveSession>();
  drive.SetPlayerCar(car);
  drive.BindAll(bus);
  engine::GameObject& camGo = engine::GameObject::Create("Camera");
  camGo.tag = "MainCamera";
  camGo.AddComponent<engine::Camera>();
  camGo.transform().SetPosition({7, 3.5f, 9});
  camGo.transform().LookAt({0, 1, 0});
  world.RunSeconds(0.5f);
  int empty = Shoot("bus-empty");

  for (int i = 0; i < car->PassengerCapacity(); ++i) {
    engine::BuildScope scope;
    engine::GameObject& go = engine::GameObject::Create("Passenger" + std::to_string(i));
    go.transform().SetPosition(car->Door()->transform().position());
    go.AddComponent<game::Passenger>(
        game::Passenger::Def{i % 2 ? game::Passenger::Gender::Female : game::Passenger::Gender::Male});
  }
  world.RunFrames(1);
  for (auto* p : engine::FindObjectsOfType<game::Passenger>()) {
    p->gfx()->SetActive(true);
    p->DoEnterCar();
  }
  world.RunSeconds(1.5f);
  int full = Shoot("bus-full");
  RecordProperty("empty_bus_draw_calls", empty);
  RecordProperty("full_bus_draw_calls", full);
  EXPECT_LT(empty, 45);
  // People share their part meshes, so sixteen riders add a few batches, not a hundred.
  EXPECT_LT(full, empty + 12);

  // Through the windscreen from the driver's eyes, as the first-person view shows it.
  car->HideDriver();
  engine::Transform* eye = nullptr;
  for (engine::Transform* t : bus.transform().children())
    if (t->gameObject().name() == "DriverCamera") eye = t;
  ASSERT_NE(eye, nullptr);
  camGo.transform().SetPositionAndRotation(eye->position(), eye->rotation());
  Shoot("bus-driver-view");
}

// From the driver's seat of every bus the road ahead is in plain view: the glass is not hidden by
// the roof lining, the sun strip or the pillars.
TEST_F(PrefabView, TheDriverSeesTheRoadThroughTheWindscreen) {
  Road();
  GreenWorld();
  engine::GameObject& camGo = engine::GameObject::Create("Camera");
  camGo.tag = "MainCamera";
  camGo.AddComponent<engine::Camera>();
  for (int id = 1; id <= 4; ++id) {
    engine::GameObject& bus = Make("minibus-" + std::to_string(id) + "-drive", {0, 0.05f, 0});
    world.RunSeconds(0.3f);
    bus.GetComponent<game::PlayerCar>()->HideDriver();
    engine::Transform* eye = nullptr;
    for (engine::Transform* t : bus.transform().children())
      if (t->gameObject().name() == "DriverCamera") eye = t;
    ASSERT_NE(eye, nullptr);
    camGo.transform().SetPositionAndRotation(eye->position(), eye->rotation());
    Picture pic = Look("cockpit-" + std::to_string(id));
    // Straight ahead, from just above the horizon to the bonnet: all road.
    float ahead = pic.Share(0.3f, 0.35f, 0.7f, 0.6f, Green);
    // The whole upper half, with room for the pillars and the roof's edge.
    float upper = pic.Share(0.0f, 0.0f, 1.0f, 0.5f, Green);
    // Towards the kerb on the driver's side, where the right pillar stands.
    float right = pic.Share(0.7f, 0.2f, 1.0f, 0.6f, Green);
    RecordProperty("bus" + std::to_string(id) + "_ahead", static_cast<int>(ahead * 100));
    RecordProperty("bus" + std::to_string(id) + "_upper", static_cast<int>(upper * 100));
    RecordProperty("bus" + std::to_string(id) + "_right", static_cast<int>(right * 100));
    EXPECT_GT(ahead, 0.97f) << "bus " << id;
    EXPECT_GT(upper, 0.75f) << "bus " << id;
    EXPECT_GT(right, 0.6f) << "bus " << id;
    engine::Destroy(&bus);
    world.RunFrames(1);
  }
}

// The route board of every bus, display and drivable model, as the garage and the street see it:
// the typed text stands out light on the dark board by day and at night.
TEST_F(PrefabView, TheRouteSignReadsByDayAndAtNight) {
  engine::GameObject& sunGo = engine::GameObject::Create("Sun");
  sunGo.transform().SetRotation(glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f))));
  auto& sun = sunGo.AddComponent<engine::Light>(engine::LightType::Directional);
  engine::GameObject& camGo = engine::GameObject::Create("Camera");
  camGo.tag = "MainCamera";
  auto& cam = camGo.AddComponent<engine::Camera>();
  auto& env = engine::RenderSettings::Current();
  for (bool night : {false, true}) {
    sun.intensity = night ? 0.0f : 1.0f;
    env.ambientIntensity = night ? 0.15f : 1.0f;
    for (int id = 1; id <= 4; ++id)
      for (const char* kind : {"view", "drive"}) {
        std::string name = "minibus-" + std::to_string(id) + "-" + kind;
        engine::GameObject& bus = Make(name);
        auto* custom = bus.GetComponent<game::VehicleCustom>();
        ASSERT_NE(custom, nullptr) << name;
        custom->SetRouteOnly("TERMINAL", "PASAR");
        engine::TextMesh* label = nullptr;
        for (auto& t : custom->parts().textRouteFrom)
          if (!label || t->transform().position().z > label->transform().position().z) label = t.get();
        ASSERT_NE(label, nullptr) << name;
        // Ahead of the bus, a little to the kerb side and above, about as far as in the garage.
        glm::vec3 at = label->transform().position();
        camGo.transform().SetPosition(at + glm::vec3(-0.8f, 0.5f, 3.0f));
        camGo.transform().LookAt(at);
        std::string shot = "sign-" + std::to_string(id) + "-" + kind + (night ? "-night" : "-day");
        Picture pic = Look(shot);
        // The top line of the board, on screen.
        float half = label->lineHeight() * 3.0f;
        glm::vec3 a = cam.WorldToScreenPoint(at + glm::vec3(-half, -label->lineHeight() * 0.5f, 0));
        glm::vec3 b = cam.WorldToScreenPoint(at + glm::vec3(half, label->lineHeight() * 0.5f, 0));
        float x0 = std::min(a.x, b.x) / static_cast<float>(pic.w), x1 = std::max(a.x, b.x) / static_cast<float>(pic.w);
        float y0 = std::min(a.y, b.y) / static_cast<float>(pic.h), y1 = std::max(a.y, b.y) / static_cast<float>(pic.h);
        float ink = pic.Share(x0, y0, x1, y1, [](glm::vec3 c) { return std::max({c.r, c.g, c.b}) > 0.6f; });
        float dark = pic.Share(x0, y0, x1, y1, [](glm::vec3 c) { return std::max({c.r, c.g, c.b}) < 0.2f; });
        EXPECT_GT(ink, 0.08f) << shot << ": the letters are bright";
        EXPECT_GT(dark, 0.3f) << shot << ": on a dark board";
        engine::Destroy(&bus);
        world.RunFrames(1);
      }
  }
}

}  // namespace
}  // namespace prefabtest
