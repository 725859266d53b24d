/*
 * Runs one roadside person as a state machine: each frame Update calls the handler for the current
 * status, and the handlers measure the minibus and change status_ themselves. The usual path is
 * OFF, IDLE, WAITSTOP, RUN, SIT, WAITSTOPEXIT, RUNAWAY, with steps back towards OFF when the
 * minibus leaves before boarding. Boarding and getting off go through PlayerCar, which holds the
 * rider list, the count and the weight. Aboard, the person is a child first of the door and then
 * of a seat, and so moves with the vehicle.
 */
#include "game/gameplay/Passenger.h"

#include "engine/Context.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/gameplay/FigureFactory.h"
#include "game/gameplay/GameRandom.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/PlayerCar.h"
#include "game/gameplay/TimerManager.h"
#include "physics/LayerMask.h"
#include "physics/Physics.h"

namespace game {
namespace {
// Heading about the vertical in degrees, from the facing (euler angles may come back flipped).
float YawOf(const engine::Transform& t) {
  // Facing +z gives 0 and facing +x gives 90; results lie between -180 and 180, so a heading of
  // 210 reads as -150.
  glm::vec3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

void SetLayerTree(engine::GameObject& go, int layer) {
  go.layer = layer;
  for (engine::Transform* child : go.transform().children()) SetLayerTree(child->gameObject(), layer);
}
}  // namespace

// Builds a random figure from the catalog's list for the gender, or a bare default one when there
// is no database or the list is empty, so gfx_ is set either way. The index relies on Range
// leaving out its upper bound.
void Passenger::Awake() {
  int g = def_.gender == Gender::Female ? 1 : 0;
  const Figure* figure = nullptr;
  Figure fallback;
  if (Database::In(context()) && g < static_cast<int>(Database::In(context())->humans.size())) {
    const auto& list = Database::In(context())->humans[static_cast<size_t>(g)];
    if (!list.empty())
      figure = &list[static_cast<size_t>(context().Get<GameRandom>().Range(0, static_cast<int>(list.size())))];
  }
  engine::GameObject& gfx = figure ? FigureFactory::Build(*figure, g, &transform())
                                   : FigureFactory::BuildBare(fallback, g, &transform());
  gfx.transform().SetLocalPosition(glm::vec3(0.0f));
  gfx.transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  gfx_ = &gfx;
  SetLayerTree(gfx, physics::LayerMask::Passenger);
  human_ = gfx.GetComponent<Human>();
  groundMask_ = physics::LayerMask::GetMask({"Road", "Ground", "CityCollider", "Building"});
  Show(parts_.rideBalloon, false);
}

void Passenger::Start() {
  if (gfx_) gfx_->SetActive(false);
}

void Passenger::Update() {
  switch (status_) {
    case Status::OFF:
      // The only per-frame cost of a dormant passenger: one timer test.
      if (!timers() || timers()->WakeWindowOpen()) CheckNeedAwake();
      break;
    case Status::IDLE: CheckWhenIdle(); break;
    case Status::WAITSTOP: CheckWaitStop(); break;
    case Status::RUN: CheckWhenRun(); break;
    case Status::SIT: break;
    case Status::WAITSTOPEXIT: WaitStopExit(); break;
    case Status::RUNAWAY: Runaway(); break;
  }
}

float Passenger::DistanceToCar(const PlayerCar& car) const {
  return glm::distance(transform().position(), car.transform().position());
}

// Height is left out because the door's origin need not be level with the person's feet, and a few
// decimetres would keep p above kBoardDistance for good.
float Passenger::DistanceToDoor(const PlayerCar& car) const {
  if (!car.Door()) return DistanceToCar(car);
  glm::vec3 a = transform().position();
  glm::vec3 b = car.Door()->transform().position();
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

void Passenger::SetWalkSpeed(float v) {
  if (human_ && human_->animator()) human_->animator()->SetFloat("WalkSpeed", v);
}

void Passenger::Trigger(const char* name) {
  if (human_ && human_->animator()) human_->animator()->SetTrigger(name);
}

void Passenger::Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A zero timer makes the first call for a stop come as soon as WaitStopExit gets past the
// cool-down.
void Passenger::WantExit() {
  status_ = Status::WAITSTOPEXIT;
  exitScreamTimer_ = 0;
  Show(parts_.stopBalloon, true);
}

// Only a rider in SIT accepts, so one who has already asked is not counted twice by
// PlayerCar::WantExit.
bool Passenger::DoYouWantExit() {
  if (status_ != Status::SIT) return false;
  WantExit();
  return true;
}

// A full minibus wakes nobody: the test comes before the distance, so people along the road stay
// dormant until a place is free.
void Passenger::CheckNeedAwake() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (car->PassengerCount() >= car->PassengerCapacity()) return;
  if (DistanceToCar(*car) <= kWakeDistance) {
    Show(gfx_, true);
    Show(parts_.rideBalloon, true);
    status_ = Status::IDLE;
    FixPosition();
  } else {
    Show(gfx_, false);
  }
}

// Between 15 and 150 from the minibus nothing changes; nearer starts the waving, farther returns
// to OFF.
void Passenger::CheckWhenIdle() {
  PlayerCar* car = playerCar();
  if (!car) return;
  float d = DistanceToCar(*car);
  if (d <= kWaveDistance) {
    status_ = Status::WAITSTOP;
    Trigger("Waving");
  }
  if (d > kWakeDistance) {
    Show(gfx_, false);
    status_ = Status::OFF;
  }
}

void Passenger::CheckWaitStop() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (DistanceToCar(*car) >= kWaveDistance) {
    status_ = Status::IDLE;
    SetWalkSpeed(0);
    Trigger("Idle");
    Show(parts_.rideBalloon, true);
  } else if (car->Speed() < kStopSpeed) {
    status_ = Status::RUN;
    Show(parts_.rideBalloon, false);
  }
}

// Boarding is tried before the capacity test, so DoEnterCar checks for a free place itself. With p
// between 8 and 15 the person stays in RUN but stands still.
void Passenger::CheckWhenRun() {
  PlayerCar* car = playerCar();
  if (!car) return;
  float p = DistanceToDoor(*car);
  if (p <= kBoardDistance) DoEnterCar();
  if (p > kWaveDistance) {
    status_ = Status::WAITSTOP;
    SetWalkSpeed(0);
  }
  if (car->PassengerCount() >= car->PassengerCapacity()) {
    SetWalkSpeed(0);
    FixPosition();
    return;
  }
  if (p >= kWalkDistance) {
    FixPosition();
    return;
  }
  // Slowing below 8 km/h is enough to enter RUN, but the walk needs 2 or less: at 5 km/h the
  // person stands and waits.
  if (car->Speed() <= kWalkWhileSpeed && car->Door()) {
    glm::vec3 target = car->Door()->transform().position();
    // Levelling the target with the person keeps LookAt from tilting the body up or down; the
    // distance test below avoids a look direction of zero length.
    target.y = transform().position().y;
    if (glm::distance(target, transform().position()) > 1e-4f) transform().LookAt(target);
    transform().Translate(glm::vec3(0, 0, 1) * engine::Time::deltaTime());
    SetWalkSpeed(1);
  } else {
    SetWalkSpeed(0);
  }
  FixPosition();
}

// During the cool-down nothing runs, not even the timer. After it the rider calls at once and then
// about every 5 s, until the speed is below kExitSpeed.
void Passenger::WaitStopExit() {
  if (timers() && timers()->ExitCoolingDown()) return;
  PlayerCar* car = playerCar();
  if (!car) return;
  if (exitScreamTimer_ <= 0) {
    exitScreamTimer_ = kScreamInterval;
    if (human_) car->PlayKiri(human_->voice());
  } else {
    exitScreamTimer_ -= engine::Time::deltaTime();
  }
  if (car->Speed() < kExitSpeed) DoExitCar();
}

// The ray starts 0.3 above the feet to clear level ground. With something within 1.3 ahead the
// person turns on the spot, otherwise it walks 1 unit a second.
void Passenger::Runaway() {
  glm::vec3 origin = transform().position() + glm::vec3(0, 0.3f, 0);
  physics::RaycastHit hit;
  if (around_.Raycast(origin, transform().forward(), 1.3f, groundMask_, hit)) {
    transform().Rotate(glm::vec3(0, static_cast<float>(avoidTurnRate_) * engine::Time::deltaTime(), 0), true);
  } else {
    transform().Translate(glm::vec3(0, 0, 1) * engine::Time::deltaTime());
  }
  FixPosition();
  PlayerCar* car = playerCar();
  if (!car || DistanceToCar(*car) > kGoneDistance) engine::Destroy(gameObject());
}

// The ray starts 3 above the person and is 22 long, so it finds ground down to 19 below. Without a
// hit the height stays as it was.
void Passenger::FixPosition() {
  glm::vec3 pos = transform().position();
  physics::RaycastHit hit;
  if (around_.Raycast(pos + glm::vec3(0, 3, 0), -transform().up(), 22.0f, groundMask_, hit))
    transform().SetPosition(glm::vec3(pos.x, hit.point.y + 0.06f, pos.z));
}

void Passenger::DoEnterCar() {
  PlayerCar* car = playerCar();
  if (!car) return;
  if (car->PassengerCount() >= car->PassengerCapacity()) {
    status_ = Status::IDLE;
    return;
  }
  status_ = Status::SIT;
  if (car->Door()) transform().SetParent(&car->Door()->transform(), false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  Trigger("GetUp");
  if (human_ && human_->animator()) human_->animator()->SetInteger("GetUpIndex", 1);
  car->AddPassenger(*this);
  // The person stays at the door for a second while getting up, then Sit moves it to a seat.
  Invoke("Sit", 1.0f, [this] { Sit(); });
}

// The seat is chosen now, not at boarding, and becoming its child is what marks it taken for the
// next GetSeat.
void Passenger::Sit() {
  // A rider who got off within the second after boarding keeps walking away.
  if (status_ != Status::SIT && status_ != Status::WAITSTOPEXIT) return;
  Trigger("Sit");
  if (human_ && human_->animator()) human_->animator()->SetInteger("SitIndex", 1);
  PlayerCar* car = playerCar();
  engine::GameObject* seat = car ? car->GetSeat() : nullptr;
  if (seat) {
    transform().SetParent(&seat->transform(), false);
    transform().SetLocalPosition(glm::vec3(0.0f));
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalScale(glm::vec3(1.0f));
  } else {
    transform().SetParent(nullptr, true);
  }
}

// RemovePassenger also settles the fare. Leaving the parent frees the seat.
void Passenger::DoExitCar() {
  PlayerCar* car = playerCar();
  if (!car) return;
  car->RemovePassenger(*this);
  status_ = Status::RUNAWAY;
  transform().SetParent(nullptr, true);
  if (car->Door()) {
    engine::Transform& door = car->Door()->transform();
    transform().SetPosition(door.position());
    transform().SetEulerAngles(glm::vec3(0, YawOf(door) + 180.0f, 0));
  }
  // The walk starts up to 65 degrees either side of the door's reverse heading: a door at 30 gives
  // 210, and r = 40 turns that to 250.
  float r = context().Get<GameRandom>().Range(-65.0f, 65.0f);
  transform().SetEulerAngles(glm::vec3(0, YawOf(transform()) + r, 0));
  // Obstacles are avoided by turning on towards the side already chosen.
  avoidTurnRate_ = r > 0 ? 50 : -50;
  Show(parts_.rideBalloon, false);
  Show(parts_.stopBalloon, false);
  Trigger("Idle");
  SetWalkSpeed(1);
}

}  // namespace game
