/*
 * Turns a BusDesign into prefab factories for a drivable bus and a display bus. Both create a
 * root, let BusModel build the visible parts under it, then bind game components to the pointers
 * returned in BusParts. The drive path is order-dependent: body and controller first, then the
 * model, then the accessories that look the controller up, and last the layer over the finished
 * tree.
 */
#include "scenes/prefabs/BusPrefabs.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/render/BlobShadow.h"
#include "game/gameplay/BrakeLight.h"
#include "game/gameplay/BusSounds.h"
#include "game/gameplay/HeadLight.h"
#include "game/gameplay/Horn.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/ReverseLight.h"
#include "game/gameplay/SignLight.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/gameplay/VehicleFigures.h"
#include "game/gameplay/WheelDummy.h"
#include "game/gameplay/Wiper.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundMixers.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "physics/Rigidbody.h"
#include "scenes/prefabs/BusMaterials.h"
#include "scenes/prefabs/BusModel.h"
#include "scenes/prefabs/PersonFigure.h"
#include "vehicle/CarController.h"
#include "vehicle/CarEngineAudio.h"
#include "vehicle/DriveControls.h"
#include "vehicle/VehicleWheel.h"

namespace scenes::prefabs {
namespace {

// Reaches the children present at the time of the call; an object parented later keeps its own
// layer.
void SetLayerTree(engine::GameObject& go, int layer) {
  go.layer = layer;
  for (engine::Transform* child : go.transform().children()) SetLayerTree(child->gameObject(), layer);
}

game::VehicleCustom& AddLivery(engine::GameObject& root, const BusParts& parts) {
  auto& custom = root.AddComponent<game::VehicleCustom>();
  game::VehicleCustom::Parts painted;
  painted.renderers = {parts.body};
  // These indices must match the body renderer's material list, which the shell fills as paint1,
  // paint2, paint3; a mismatch would put a livery colour on the wrong part.
  painted.color1_index = BusMaterials::kPaint1;
  painted.color2_index = BusMaterials::kPaint2;
  painted.color3_index = BusMaterials::kPaint3;
  for (auto* t : parts.plates) painted.textPlate.emplace_back(t);
  for (auto* t : parts.routeFrom) painted.textRouteFrom.emplace_back(t);
  for (auto* t : parts.routeTo) painted.textRouteTo.emplace_back(t);
  painted.standardWindow = parts.standardWindow;
  painted.customWindow = parts.customWindow;
  custom.Bind(std::move(painted));
  return custom;
}

// Nothing plays on awake, so the component that owns the source decides when it sounds. Callers
// may tune the returned source further, as the engine hum does with maxDistance.
engine::AudioSource& QuietSource(engine::GameObject& go) {
  auto& source = go.AddComponent<engine::AudioSource>();
  source.playOnAwake = false;
  source.spatialBlend = 1.0f;
  source.minDistance = 3.0f;
  source.outputMixerGroup = &game::SoundMixers::Vehicle();
  return source;
}

// The lamps, wipers, horn and the game's side of the vehicle, bound to the model's parts.
void AddAccessoriesAndPlayerCar(const BusDesign& design, engine::GameObject& root, const BusParts& parts) {
  auto& head = root.AddComponent<game::HeadLight>();
  // Filled by position, with the right lamp before the left; the empty braces hold the place of
  // the beam list that the loop fills.
  game::HeadLight::Parts lamps{parts.lampRight, parts.lampLeft, parts.cabinLight, {}, parts.speedo};
  for (auto* o : parts.beams) lamps.ob.emplace_back(o);
  head.Bind(std::move(lamps));

  auto& sign = root.AddComponent<game::SignLight>();
  game::SignLight::Lamps left, right;
  for (auto* l : parts.indicatorsLeft) left.emplace_back(l);
  for (auto* l : parts.indicatorsRight) right.emplace_back(l);
  sign.Bind(std::move(left), std::move(right));

  parts.brakeLamps->AddComponent<game::BrakeLight>();
  parts.reverseLamps->AddComponent<game::ReverseLight>();

  auto& wiper = root.AddComponent<game::Wiper>();
  wiper.Bind(parts.wiperLeft, parts.wiperRight);

  engine::GameObject& hornAt = engine::GameObject::Create("Horn", &root.transform());
  hornAt.transform().SetLocalPosition({0, design.floorHeight + 0.3f, design.frontZ() - 0.3f});
  QuietSource(hornAt);
  auto& horn = hornAt.AddComponent<game::Horn>(game::ClipCache::In(wiper.context()).Horn(design.hornPitch));

  engine::GameObject& kiriAt = engine::GameObject::Create("AudioKiri", &root.transform());
  kiriAt.transform().SetLocalPosition({0, design.beltHeight, 0});
  auto& kiri = QuietSource(kiriAt);

  // The figure's origin is at its feet, and the shell puts the seat point one hip height below the
  // cushion. For the 1.7 m driver that is 0.52 * 1.7 = 0.884 m, which brings the hips level with
  // the cushion. Changing the driver's height means changing the seat point too.
  engine::GameObject& driver = PersonFigure::BuildDriver(&parts.driverSeat->transform(), true);

  // Counts the seat points actually built, since the shell stops adding rows when they run out of
  // length. With capacity 12 and four rows of three planned but only three fitting, there are 9
  // points and the capacity becomes 9.
  int seats = static_cast<int>(parts.seats->transform().childCount());
  auto& car = root.AddComponent<game::PlayerCar>(
      game::PlayerCar::Def{.mass = design.mass, .downForce = design.downForce,
                           .passengerCapacity = std::min(design.capacity, seats)});
  game::PlayerCar::Parts carParts{parts.door, parts.doorDriver, parts.seats, &driver, &kiri, &head, &sign, &horn, &wiper, {}};
  for (auto* m : parts.mirrorViews) carParts.spions.emplace_back(m);
  car.Bind(std::move(carParts));

  // Doors, relay, brakes, crashes, tyres and wipers, each heard from where it happens.
  auto soundAt = [&root](const char* name, glm::vec3 at) -> engine::AudioSource& {
    // Parented to the root, so the sound travels with the bus; positions are in the bus's local
    // space.
    engine::GameObject& go = engine::GameObject::Create(name, &root.transform());
    go.transform().SetLocalPosition(at);
    return QuietSource(go);
  };
  game::BusSounds::Parts heard;
  // Looked up rather than passed in, so BuildDrive must add the controller before calling this
  // function.
  heard.car = engine::Ref<vehicle::CarController>(root.GetComponent<vehicle::CarController>());
  heard.riders = engine::Ref<game::PlayerCar>(car);
  heard.indicators = engine::Ref<game::SignLight>(sign);
  heard.wipers = engine::Ref<game::Wiper>(wiper);
  heard.door =
      engine::Ref<engine::AudioSource>(soundAt("DoorSound", {-0.5f * design.width, design.beltHeight, design.doorZ()}));
  heard.body = engine::Ref<engine::AudioSource>(soundAt("BodySound", {0, design.floorHeight + 0.4f, 0}));
  heard.tyres = engine::Ref<engine::AudioSource>(soundAt("TyreSound", {0, design.wheelRadius, 0}));
  auto& cabin = soundAt("CabinSound", {0, design.beltHeight, design.windscreenZ() - 0.3f});
  cabin.volume = 1.0f;
  heard.cabin = engine::Ref<engine::AudioSource>(cabin);
  root.AddComponent<game::BusSounds>().Bind(std::move(heard));
}

engine::GameObject& BuildDrive(const BusDesign& design, engine::Transform* parent) {
  // Lives until the function returns, so the model, the components and their Bind calls all happen
  // inside it.
  engine::BuildScope scope;
  engine::GameObject& root = engine::GameObject::Create(design.templateDrive, parent);
  root.tag = "Player";

  // The body collider stays above the wheel centres, as the raycast vehicle wants it.
  const float bottom = std::max(design.floorHeight, design.wheelRadius + 0.05f);
  const float top = design.height + design.raisedRoof;
  // Takes full size, then centre. With bottom 0.4 and top 2.2 the box is 1.8 high and centred at
  // 1.3, so it spans exactly bottom to top.
  root.AddComponent<physics::BoxCollider>(glm::vec3(design.width, top - bottom, design.length),
                                          glm::vec3(0, (top + bottom) * 0.5f, 0));
  auto& rb = root.AddComponent<physics::Rigidbody>(design.mass);
  // Low down (engine, chassis and floor are the heavy parts) and a little ahead of mid-wheelbase.
  rb.SetCenterOfMass({0, 0.33f * design.height, design.axleOffset + 0.1f});
  root.AddComponent<vehicle::CarController>(design.tuning);
  root.AddComponent<vehicle::DriveControls>();
  // The hum on the bus's own object, before the engine audio that drives it finds it there.
  auto& hum = QuietSource(root);
  hum.maxDistance = 120.0f;
  hum.clip = game::ClipCache::In(hum.context()).EngineHum(design.engineSound);
  auto& engineSound = root.AddComponent<engine::EngineSound>();
  engineSound.idlePitch = design.engineSound.Clamped().idlePitch;
  engineSound.maxPitch = design.engineSound.Clamped().maxPitch;
  root.AddComponent<vehicle::CarEngineAudio>();
  root.AddComponent<engine::BlobShadow>(glm::vec2(design.width + 0.3f, design.length + 0.3f));

  BusParts parts = BusModel::Build(design, root);
  for (const auto& w : parts.wheels) {
    // Front wheels steer; rear wheels take both the engine's drive and the handbrake.
    auto& wheel = w.anchor->AddComponent<vehicle::VehicleWheel>(vehicle::VehicleWheel::Def{
        .radius = design.wheelRadius, .steer = w.front, .drive = !w.front, .handbrake = !w.front, .visual = w.model});
    w.calliper->AddComponent<game::WheelDummy>(&wheel);
  }
  AddLivery(root, parts);
  AddAccessoriesAndPlayerCar(design, root, parts);
  // Runs last so that the driver, horn and sound objects created by the accessories get the player
  // layer as well.
  SetLayerTree(root, physics::LayerMask::Player);
  return root;
}

engine::GameObject& BuildView(const BusDesign& design, engine::Transform* parent) {
  engine::BuildScope scope;
  engine::GameObject& root = engine::GameObject::Create(design.templateView, parent);
  root.AddComponent<engine::BlobShadow>(glm::vec2(design.width + 0.3f, design.length + 0.3f));
  BusParts parts = BusModel::Build(design, root);
  AddLivery(root, parts);
  // The garage's figures, as the drivable template seats riders and tops out.
  int seats = parts.seats ? static_cast<int>(parts.seats->transform().childCount()) : design.capacity;
  // Uses the same smaller-of-two rule as the drivable bus, so the garage shows the capacity the
  // player gets; change both together.
  root.AddComponent<game::VehicleFigures>(
      game::VehicleFigures::Def{.seats = std::min(design.capacity, seats), .topSpeed = design.tuning.topSpeed});
  return root;
}

}  // namespace

// The lambda holds its own copy of the design, because the prefab can be instantiated after the
// caller's reference has gone. Each call builds a new bus under the given parent.
engine::Prefab BusPrefabs::Drive(const BusDesign& design) {
  return
      [design](engine::Scene&, engine::Transform* parent) -> engine::GameObject& { return BuildDrive(design, parent); };
}

// Captures by value for the same reason, so later edits to the caller's design do not reach this
// template.
engine::Prefab BusPrefabs::View(const BusDesign& design) {
  return
      [design](engine::Scene&, engine::Transform* parent) -> engine::GameObject& { return BuildView(design, parent); };
}

}  // namespace scenes::prefabs
