/*
 * Sets up the showroom that the garage tests run in and gives them short ways to read it. The
 * ShowroomTest constructor puts process-wide settings into a known state, creates the boot
 * objects, registers one display model for every catalog vehicle, and builds the canvas, spawner
 * and cameras. GarageTest then adds a saved player and the garage itself, in that order. The
 * helpers read three places that tests compare: the player's data in memory, the file on disk and
 * the model on show.
 */
#include "GarageFixture.h"

#include <memory>

#include "engine/Context.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/Gen.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/Cameras.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleFigures.h"
#include "game/gameplay/VehicleSpawner.h"
#include "game/lobby/CanvasGarage.h"
#include "game/lobby/LobbySession.h"
#include "game/ui/BootObjects.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "game/ui/ads/HouseAds.h"

namespace garage_test {
namespace {

// NewPlayer writes this file and Stored reads it back, so both must use the same name.
constexpr const char* kSaveFile = "Data_1bff4.dat";

// A display model that shows what the livery code does to it: three painted material slots on
// one body, a plate and the two route sign texts. It starts grey with the plate "TEMPLATE".
engine::GameObject& DisplayModel(engine::Scene&, engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create("DisplayModel", parent);
  auto& custom = root.AddComponent<game::VehicleCustom>();
  // Every vehicle gets the same figures, so a test can expect one text for all rows.
  root.AddComponent<game::VehicleFigures>(game::VehicleFigures::Def{.seats = 12, .topSpeed = 88});
  game::VehicleCustom::Parts painted;
  auto& body = engine::GameObject::Create("body", &root.transform()).AddComponent<engine::MeshRenderer>();
  for (int i = 0; i < 3; ++i) {
    // Each model gets materials of its own, so painting one vehicle leaves the others grey.
    auto material = std::make_shared<engine::Material>("paint" + std::to_string(i));
    material->color = {0.5f, 0.5f, 0.5f, 1.0f};
    body.sharedMaterials.push_back(material);
  }
  painted.renderers.push_back(&body);
  auto text = [&](const char* name, const char* shown) -> engine::TextMesh& {
    auto& t = engine::GameObject::Create(name, &root.transform()).AddComponent<engine::TextMesh>();
    t.text = shown;
    return t;
  };
  painted.textPlate.push_back(&text("plate", "TEMPLATE"));
  painted.textRouteFrom.push_back(&text("from", ""));
  painted.textRouteTo.push_back(&text("to", ""));
  custom.Bind(std::move(painted));
  return root;
}

}  // namespace

ShowroomTest::ShowroomTest() {
  engine::Log::SetCapture(true);
  // These settings are static and outlive a test, so they are set here and put back in the
  // destructor, whatever a test did to them in between.
  game::Gen::SetClock({});
  game::Statis::Lang = "id";
  game::I18n::Reset();
  game::ads::HouseAds::Reset();
  // House adverts that always fill, half a second after they are asked for.
  platform::ads::AdSettings ads;
  ads.interstitialsOnDesktop = true;  // the ad flow as the browser build has it
  ads.bannersOnDesktop = true;
  ads.interstitialUnitId = "inter";
  ads.rewardedUnitIds = {"r0", "r1", "r2"};
  ads.bannerUnitId = "banner";
  ads.loadLatencySeconds = 0.5f;
  ads.fill = 1.0;
  game::ads::HouseAds::SetSettings(ads);
  game::Prefs::SetUUID(kUuid);
  game::BootObjects::Create();
  world.RunFrames(1);  // the layer shows the loading screen as it starts
  // Closed only after that frame, since the layer would otherwise open it again as it starts.
  game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->SetActive(false);
  for (const auto& car : game::Database::In(engine::World::Get().context())->cars) game::PrefabLibrary::Register(car.TemplateView, DisplayModel);

  engine::GameObject& root = engine::GameObject::Create("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::RectTransform::Of(root);
  canvas = &root.transform();

  spawner = &engine::GameObject::Create("VehicleSpawner").AddComponent<game::VehicleSpawner>();
  auto& rig = engine::GameObject::Create("Cameras");
  cameras = &rig.AddComponent<game::Cameras>();
  cameras->cam = &engine::GameObject::Create("cam", &rig.transform());
  // Tripods and targets are paired by index, giving viewpoints 0 to 2. They are filled in before
  // SwitchCam picks one.
  for (int i = 0; i < 3; ++i) {
    cameras->tripods.emplace_back(&engine::GameObject::Create("tripod" + std::to_string(i), &rig.transform()));
    cameras->targets.emplace_back(&engine::GameObject::Create("target" + std::to_string(i), &rig.transform()));
  }
  cameras->SwitchCam(0);
}

ShowroomTest::~ShowroomTest() {
  // Takes back the registrations made in the constructor, name by name from the catalog, and does
  // nothing if the database is already gone.
  if (game::Database::In(engine::World::Get().context()))
    for (const auto& car : game::Database::In(engine::World::Get().context())->cars) game::PrefabLibrary::Unregister(car.TemplateView);
  game::Gen::SetClock({});
  game::ads::HouseAds::Reset();
  game::Statis::Lang = "id";
  game::I18n::Reset();
  engine::Log::SetCapture(false);
}

// Writes the player to disk and then makes the same data current in memory, so both start out
// equal. It replaces whatever player was there, so a test can call it again for new balances. If
// the save fails, ASSERT leaves this function before the memory is touched.
void ShowroomTest::NewPlayer(float money, float coin) {
  auto data = std::make_shared<game::GameData>();
  data->user.uuid = kUuid;
  data->user.username = "u1234";
  data->user.money = money;
  data->user.coin = coin;
  data->user.openLevel = 1;
  // The four default parts of vehicle 1. Part ids are the vehicle id times 1000 plus 0 to 3, so
  // vehicle 2 has 2000 to 2003.
  data->user.inventory = {1000, 1001, 1002, 1003};
  // Vehicle 4 gets no livery, which leaves a case where buying a vehicle has to add one.
  for (int carId : {1, 2, 3}) {
    const game::Car& car = game::Database::In(engine::World::Get().context())->carById[carId];
    game::CustomDataV5 livery;
    livery.carId = carId;
    livery.mainColor = car.mainColor;
    livery.color2 = car.color2;
    livery.color3 = car.color3;
    livery.numberPlate = car.numberPlate;
    data->customDataList.cutomDatas.push_back(livery);
  }
  ASSERT_TRUE(game::Files::SecureSave(kSaveFile, *data, kUuid));
  engine::World::Get().context().Get<game::PlayerSave>().Replace(data);
  game::lobby::LobbySession::In(engine::World::Get().context()).SetCarId(1);
  game::Prefs::SetCurrentCarID(1);
}

game::GameData& ShowroomTest::Save() { return *engine::World::Get().context().Get<game::PlayerSave>().data(); }

// Reads the file anew on each call, so it shows what was really saved and not what is only in
// memory. It is empty when the file cannot be loaded.
std::optional<game::GameData> ShowroomTest::Stored() {
  auto data = game::Files::SecureLoad<game::GameData>(kSaveFile, kUuid);
  if (!data) return std::nullopt;
  return *data;
}

const game::CustomDataV5* ShowroomTest::Livery(int carId) {
  return engine::World::Get().context().Get<game::PlayerSave>().Livery(carId);
}

std::string ShowroomTest::Toast() {
  auto* ui = game::GlobalUI::In(engine::World::Get().context());
  if (!ui || !ui->parts().windowToast || !engine::UI::IsShowing(*ui->parts().windowToast)) return "";
  return ui->parts().textToast->text;
}

game::VehicleCustom* ShowroomTest::Shown() { return spawner->spawned.get(); }

int ShowroomTest::ShownId() {
  // The spawner can hold several models, so the one on show is the one active in the scene. The
  // result is 0 when there is none.
  for (const auto& [id, custom] : spawner->spawnedVehicles)
    if (custom && custom->gameObject().activeInHierarchy()) return id;
  return 0;
}

std::string ShowroomTest::ShownPlate() {
  game::VehicleCustom* shown = Shown();
  return shown && !shown->parts().textPlate.empty() ? shown->parts().textPlate[0]->text : "";
}

glm::vec4 ShowroomTest::ShownColor(int slot) {
  game::VehicleCustom* shown = Shown();
  // Slots count from 1 and materials from 0, so slot 1 is the first material. A model must be on
  // show, and slot must be 1 to 3.
  return shown->parts().renderers[0]->materials()[slot - 1]->color;
}

GarageTest::GarageTest() {
  // The player has to exist before the garage is built and the current vehicle spawned. Both
  // balances are zero, so tests that buy something call NewPlayer again.
  NewPlayer(0, 0);
  garage = &game::lobby::CanvasGarage::Build(*canvas, spawner, cameras);
  world.RunFrames(2);
  garage->SpawnCurrentUserCar();
  garage->ShowMainWindow();
  world.RunFrames(1);
}

bool GarageTest::Showing(const std::string& rest) {
  // A path that finds nothing counts as not showing, so false does not tell a hidden object from
  // an absent one.
  engine::GameObject* go = Find(rest);
  return go && engine::UI::IsShowing(*go);
}

}  // namespace garage_test
