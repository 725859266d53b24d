/*
 * Offers to put a stuck minibus back on its route. Create builds the panel, Update feeds throttle,
 * speed and readiness to reset_ and shows the panel while reset_ offers help, and the button calls
 * ResetToRoad, which moves the vehicle and ends the offer.
 */
#include "game/gameplay/RoadRescue.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/RouteWaypoints.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/Widgets.h"
#include "physics/Rigidbody.h"
#include "vehicle/CarController.h"
#include "vehicle/DriveControls.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {
// Set down this far above the lane, so the wheels settle onto it rather than start inside it.
constexpr float kDropHeight = 0.05f;
}  // namespace

// The component sits on the root and the plate is its child, so hiding the offer does not switch
// off the Update that has to bring it back.
RoadRescue& RoadRescue::Create(engine::Transform& canvas) {
  engine::BuildScope scope;  // Awake sees the finished widgets
  engine::GameObject& root = Widgets::Full("RoadRescue", canvas);
  engine::Image& plate =
      Widgets::Box("offer", root.transform(), {0, -190}, {640, 190}, {0.05f, 0.07f, 0.10f, 0.8f}, "rounded");
  auto& rt = engine::RectTransform::Of(plate.gameObject());
  // Both anchors at the top centre tie the plate to the canvas's upper edge, whatever the screen
  // height.
  rt.anchorMin = rt.anchorMax = {0.5f, 1.0f};
  engine::Text& line = Widgets::Label("textStuck", plate.transform(), {0, 50}, {600, 50}, "", 30);
  line.gameObject().AddComponent<I18nTextTranslator>("drive.stuck");
  engine::Text* caption = nullptr;
  engine::Button& button = Widgets::CaptionButton("btnResetRoad", plate.transform(), {0, -35}, {460, 90}, "", &caption);
  if (caption) caption->gameObject().AddComponent<I18nTextTranslator>("drive.reset_road");
  return root.AddComponent<RoadRescue>(Def{.offer = &plate.gameObject(), .button = &button, .rule = {}});
}

void RoadRescue::Awake() {
  if (def_.button) def_.button->onClick.AddListener([this] { ResetToRoad(); });
  Show(false);
}

void RoadRescue::Show(bool on) {
  if (on == shown_) return;
  shown_ = on;
  if (def_.offer) def_.offer->SetActive(on);
}

// The search runs until a route is found, and the result is then kept.
RouteWaypoints* RoadRescue::Route() {
  if (!route_) route_ = engine::Ref<RouteWaypoints>(engine::FindObjectOfType<RouteWaypoints>());
  return route_.get();
}

void RoadRescue::Update() {
  PlayerCar* car = playerCar();
  GameManager* gm = gameManager();
  float dt = engine::Time::deltaTime();
  // Written as !(dt > 0) so that a NaN counts as paused too. A pause keeps an offer already on
  // screen, while any other interruption withdraws it and clears the wait.
  if (!car || !gm || gm->State() != GameState::PLAYING || !(dt > 0.0f)) {
    // Paused, over, or not begun: neither waiting nor offering.
    if (!(dt > 0.0f) && reset_.offered()) return;
    reset_.Done();
    Show(false);
    return;
  }
  const vehicle::DriveControls* controls = car->controls();
  // Throttle with the engine off, in neutral or with the handbrake on is no sign of being stuck. A
  // vehicle without controls counts as ready to drive.
  bool canDrive = controls ? controls->engineOn() && controls->gear() != vehicle::DriveControls::kNeutral &&
                                 !controls->handbrakeOn()
                           : true;
  reset_.Watch(car->inputs().throttleInput, car->Speed(), canDrive, dt);
  Show(reset_.offered());
}

// Returns false and moves nothing when there is no vehicle, no route or no place found on it.
bool RoadRescue::ResetToRoad() {
  PlayerCar* car = playerCar();
  RouteWaypoints* route = Route();
  RoadReset::Pose pose;
  if (!car || !route ||
      !RoadReset::PlaceOnRoute(route->waypoints(), route->loop(), car->transform().position(), pose)) {
    engine::Log::Warning("RoadRescue: no route to put the minibus on");
    return false;
  }
  // The pose's yaw is in degrees and is the whole rotation, so a vehicle lying on its side or roof
  // comes back upright.
  car->transform().SetPositionAndRotation(pose.position + glm::vec3(0.0f, kDropHeight, 0.0f),
                                          glm::angleAxis(glm::radians(pose.yaw), glm::vec3(0, 1, 0)));
  if (vehicle::CarController* controller = car->carController())
    if (physics::Rigidbody* rb = controller->rigidbody()) {
      // Without this the body would carry its old motion and spin into the new place.
      rb->SetVelocity(glm::vec3(0.0f));
      rb->SetAngularVelocity(glm::vec3(0.0f));
    }
  if (vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera()) cam->Snap();
  engine::Log::Info("drive: the minibus was reset to the road");
  reset_.Done();
  Show(false);
  return true;
}

}  // namespace game
