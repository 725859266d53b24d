#include "scenes/gameplay/GameplayScene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/autopilot/Autopilot.h"
#include "game/controls/CanvasSettings.h"
#include "game/controls/CanvasVehicle.h"
#include "game/controls/ConditionFlash.h"
#include "game/controls/CrashFeedback.h"
#include "game/controls/DrivingControls.h"
#include "game/controls/FollowCameraInput.h"
#include "game/data/PlayRun.h"
#include "game/gameplay/CityAmbience.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/FigureFactory.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameplayReloader.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/RoadRescue.h"
#include "game/gameplay/TimerManager.h"
#include "game/hud/ControlPlates.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/GameplayHud.h"
#include "game/hud/GameplayKeyboard.h"
#include "game/hud/MiniMap.h"
#include "game/hud/MiniMapGuide.h"
#include "game/hud/StopGuidance.h"
#include "game/hud/WindowFuelStation.h"
#include "game/ui/BootObjects.h"
#include "scenes/gameplay/DirectStart.h"
#include "scenes/gameplay/DriveResults.h"
#include "scenes/gameplay/GameplayTraffic.h"
#include "scenes/prefabs/Prefabs.h"
#include "vehicle/VehicleCamera.h"

namespace scenes {
namespace {

// Height of the minimap camera above y = 0; its far plane is derived from this too.
constexpr float kMiniMapHeight = 120.0f;

engine::GameObject& DriverFigure(engine::Transform& parent) {
  engine::GameObject* figure = nullptr;
  // Uses the prefab when the library has one, and otherwise builds a bare figure, so the caller
  // gets a driver either way.
  if (const engine::Prefab* prefab = game::PrefabLibrary::Find(kDriverFigureTemplate))
    figure = &engine::Instantiate(*prefab, &parent);
  else figure = &game::FigureFactory::BuildBare(game::Figure{}, 0, &parent);
  figure->SetName("DriverWalk");
  // Shown only while the driver stands beside the minibus.
  figure->SetActive(false);
  return *figure;
}

}  // namespace

void BuildGameplayScene(engine::Scene& scene) {
  // Entered straight from the command line there was no start-up scene: make its persistent layer.
  engine::BuildScope scope;
  game::BootObjects::Create();
  engine::GameObject::Create("DirectStart").AddComponent<DirectStart>();
  game::GameManagerUI& hud = game::GameplayHud::Build();
  game::RoadRescue& rescue = game::RoadRescue::Create(hud.transform());
  game::DrivingControls::Parts controls = game::DrivingControls::Build(hud, rescue.button());
  game::WindowFuelStation::Create(hud.transform());
  hud.windowSetting = &game::CanvasSettings::Create(nullptr, controls.chooser, &hud);

  engine::GameObject& root = engine::GameObject::Create("Gameplay");
  auto& timers = root.AddComponent<game::TimerManager>();
  // The drive's state lives here and dies with the scene; everything built below gets it.
  auto& session = root.AddComponent<game::DriveSession>();
  session.SetTimers(&timers);
  if (const auto* choice = scene.arg<game::DriveChoice>()) session.SetChoice(*choice);
  root.AddComponent<game::GameplayKeyboard>().hud = &hud;
  auto& results = root.AddComponent<DriveResults>();
  results.hud = &hud;

  engine::GameObject& cameraGo = engine::GameObject::Create("VehicleCamera", &root.transform());
  cameraGo.tag = "MainCamera";
  auto& vehicleCamera = cameraGo.AddComponent<vehicle::VehicleCamera>();
  root.AddComponent<game::FollowCameraInput>();
  game::ConditionFlash* flash = nullptr;
  if (controls.dashboard)
    if (engine::Slider* bar = controls.dashboard->widgets().sliderHealth.get())
      flash = &bar->gameObject().AddComponent<game::ConditionFlash>();
  root.AddComponent<game::CrashFeedback>(game::CrashFeedback::Def{flash});

  // The minimap: a small top-down view in the top-left corner, drawn over the main one.
  engine::GameObject& miniGo = engine::GameObject::Create("MiniMap", &root.transform());
  miniGo.transform().SetPositionAndRotation({0, kMiniMapHeight, 0},
                                            glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
  auto& miniCam = miniGo.AddComponent<engine::Camera>();
  miniCam.depth = 1;
  // Viewport rows count from the top of the screen: just under the HUD boxes, and short enough to
  // end above the engine key and the step-out button on a 1920×720 screen.
  miniCam.viewport = {0.015f, 0.12f, 0.15f, 0.24f};
  miniCam.clearFlags = engine::Camera::ClearFlags::SolidColor;
  miniCam.backgroundColor = {0.16f, 0.18f, 0.2f, 1.0f};
  miniCam.farClipPlane = kMiniMapHeight + 50.0f;
  miniGo.AddComponent<game::MiniMap>();
  // Drawn on the HUD's canvas, first, so its boxes, buttons and windows cover it.
  engine::GameObject& guide = engine::GameObject::Create("MiniMapGuide", &hud.transform());
  engine::RectTransform::Of(guide).Stretch({0, 0}, {0, 0});
  guide.transform().SetSiblingIndex(0);
  guide.AddComponent<game::MiniMapGuide>().camera = &miniCam;
  // Where to stop: boxes on the road, the prompt among the HUD's pieces (under its windows), the
  // next stop's distance, and a flash of the rider count at each boarding and fare.
  engine::Transform* hudPieces = &hud.transform();
  for (engine::Transform* child : hud.transform().children())
    if (child->gameObject().name() == "HUD") hudPieces = child;
  game::StopGuidance::Create(*hudPieces, root.transform(),
                             hud.boxPassenger ? hud.boxPassenger->GetComponent<engine::Image>() : nullptr);

  engine::GameObject& driver = DriverFigure(root.transform());

  engine::GameObject& trafficGo = engine::GameObject::Create("Traffic", &root.transform());
  auto& traffic = trafficGo.AddComponent<GameplayTraffic>();
  engine::GameObject::Create("CityAmbience", &root.transform()).AddComponent<game::CityAmbience>();

  auto& gm = root.AddComponent<game::GameManager>();
  gm.vehicleCamera = &vehicleCamera;
  gm.gameManagerUI = &results;
  gm.driverWalk = &driver;
  if (controls.dashboard) {
    // The driving controls are the objects of the driver's seat.
    engine::Transform* canvas = &controls.dashboard->transform();
    while (canvas->parent()) canvas = canvas->parent();
    gm.driverWalkRelated = {&canvas->gameObject()};
    game::ControlPlates::Apply(*canvas);
  }
  gm.trafficComponent = &traffic;

  if (game::PlayRun::In(engine::World::Get().context()).Autopilot()) root.AddComponent<game::Autopilot>();
  // Inside the build scope: every component has its session before its Awake.
  session.BindScene(scene);
}

void RegisterGameplayScenes() {
  engine::SceneRegistry::Register("Gameplay", BuildGameplayScene);
  engine::SceneRegistry::Register("GameplayReloader", game::GameplayReloader::BuildScene);
}

}  // namespace scenes
