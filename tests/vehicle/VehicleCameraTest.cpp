// The follow camera's views.
#include <gtest/gtest.h>

#include <utility>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/testing/TestWorld.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "vehicle/VehicleCamera.h"

using vehicle::VehicleCamera;

namespace {

// Drives a follow camera through a small test world, frame by frame, and checks where it stands
// and what it looks at. SetUp puts a bus at (10, 0, 20) facing +Z with a seat anchor as its child,
// then makes a camera with default tunables; a test that needs other tunables calls MakeCamera
// again before it runs frames. The expected places follow from that pose: with the default
// distance of 7 and height of 1.8, the unobstructed third-person place is (10, 1.8, 13). Obstacles
// are plain box colliders whose layer decides whether they count.
class VehicleCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target = &engine::GameObject::Create("bus");
    target->transform().SetPosition({10, 0, 20});
    seat = &engine::GameObject::Create("DriverCamera", &target->transform());
    seat->transform().SetLocalPosition({-0.5f, 1.9f, 1.7f});
    seat->transform().SetLocalEulerAngles({5, 0, 0});
    MakeCamera({});
  }
  // A camera made with these tunables in place of the one before.
  void MakeCamera(VehicleCamera::Def def) {
    // The old camera goes at once, not at the end of a frame, so two main cameras do not exist
    // side by side. On the call from SetUp there is none yet, hence the null check.
    if (cam) engine::DestroyImmediate(cam->gameObject());
    cam = &engine::GameObject::Create("Main Camera").AddComponent<VehicleCamera>(std::move(def));
    cam->SetTarget(target);
  }
  glm::vec3 camPos() const { return cam->transform().position(); }
  // How far the camera's view is off the line to a point, in degrees.
  float AimError(glm::vec3 point) const {
    // The point must not be the camera's own position: normalizing a zero vector gives NaN, and
    // the comparisons on the result would then fail.
    glm::vec3 to = glm::normalize(point - camPos());
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp keeps a perfect aim at 0 degrees.
    return glm::degrees(std::acos(std::clamp(glm::dot(to, cam->transform().forward()), -1.0f, 1.0f)));
  }

  engine::testing::TestWorld world;
  engine::GameObject* target = nullptr;
  engine::GameObject* seat = nullptr;
  VehicleCamera* cam = nullptr;
};

TEST_F(VehicleCameraTest, OwnsTheSceneCameraOnItsObject) {
  engine::Camera* c = cam->GetComponent<engine::Camera>();
  // An assertion rather than an expectation, because the last line of the test reads through this
  // pointer.
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(&cam->camera(), c);
  EXPECT_EQ(cam->gameObject().tag, "MainCamera");
  world.RunFrames(1);
  EXPECT_EQ(engine::Camera::main(), c);
  cam->camera().farClipPlane = 350.0f;
  EXPECT_FLOAT_EQ(c->farClipPlane, 350.0f);
}

TEST_F(VehicleCameraTest, ThirdPersonSitsBehindAndAboveAndSwingsRoundSmoothly) {
  VehicleCamera::Def def;
  def.distance = 7.0f;
  def.height = 1.8f;
  MakeCamera(def);
  world.RunFrames(1);
  // The bus faces +Z, so seven metres behind it is z = 20 - 7 = 13, at the bus's x and 1.8 above
  // its origin.
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(10, 1.8f, 13)), 0.0f, 1e-3f);
  EXPECT_LT(AimError(target->transform().position() + glm::vec3(0, cam->def().lookHeight, 0)), 0.5f);

  // The bus turns to face +X: the camera follows round over a few frames, not at once.
  target->transform().SetEulerAngles({0, 90, 0});
  world.RunFrames(1);
  // Facing +X, behind is toward -X: (10 - 7, 1.8, 20) = (3, 1.8, 20). That is about 9.9 m from
  // where the camera stood, so a jump in a single frame would fail the next check.
  glm::vec3 behind = target->transform().position() - glm::vec3(7, 0, 0) + glm::vec3(0, 1.8f, 0);
  EXPECT_GT(glm::distance(camPos(), behind), 1.0f);
  world.RunSeconds(3.0f);
  EXPECT_NEAR(glm::distance(camPos(), behind), 0.0f, 0.3f);
  // Always at its distance (horizontally) from the bus.
  glm::vec3 flat = camPos() - target->transform().position();
  flat.y = 0;
  // Much tighter than the 0.3 m allowed above: the angle may still lag a little, but the radius
  // may not. A camera that cut straight across the turn would come nearer than 7 m on the way.
  EXPECT_NEAR(glm::length(flat), 7.0f, 1e-3f);

  // Snap after a teleport.
  target->transform().SetPositionAndRotation({-50, 0, 0}, glm::quat(1, 0, 0, 0));
  // No frame runs between this call and the check, so Snap has to place the camera itself. The
  // quaternion is the identity (w comes first), which puts behind at z = 0 - 7.
  cam->Snap();
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(-50, 1.8f, -7)), 0.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, ThirdPersonKeepsAWallFromBlockingTheView) {
  engine::GameObject& wall = engine::GameObject::Create("wall");
  wall.layer = physics::LayerMask::Building;
  wall.transform().SetPosition({10, 1, 16});  // 4 m behind the bus
  wall.AddComponent<physics::BoxCollider>(glm::vec3(10, 6, 0.5f));
  world.RunFrames(2);
  // The wall is 0.5 thick around z = 16, so its face toward the bus is at 16.25. The free place at
  // z = 13 lies beyond it.
  EXPECT_GT(camPos().z, 16.25f) << "in front of the wall";
  EXPECT_LT(camPos().z, 20.0f);
}

TEST_F(VehicleCameraTest, ThirdPersonSlidesInFrontOfACarAndBackOutSmoothly) {
  world.RunFrames(1);
  glm::vec3 look = target->transform().position() + glm::vec3(0, cam->def().lookHeight, 0);
  auto away = [&] { return glm::distance(camPos(), look); };
  // The unobstructed distance from the look point, not from the bus's origin; the checks below
  // measure how far the camera has been drawn in from it.
  float full = away();
  // A car pulls up right behind the bus, between it and the camera.
  engine::GameObject& car = engine::GameObject::Create("car");
  car.layer = physics::LayerMask::Traffic;
  car.transform().SetPosition({10, 0, 15});
  // The box reaches from z = 12.8 to 17.2 and from the ground to 1.6. The free place, at 1.8 high,
  // is just above the roof, but the line from there to the look point passes through the car.
  car.AddComponent<physics::BoxCollider>(glm::vec3(1.8f, 1.6f, 4.4f), glm::vec3(0, 0.8f, 0));
  world.RunFrames(1);
  // One frame must move the camera by more than half a metre yet leave it short of the car's front
  // at 17.2: a quick slide, not a jump.
  EXPECT_LT(away(), full - 0.5f) << "moving in";
  EXPECT_GT(camPos().z, 13.5f);
  EXPECT_LT(camPos().z, 17.0f) << "not all at once";
  world.RunSeconds(0.4f);
  // Either way out will do, in front of the car or over its roof, with 0.2 to spare beyond the
  // box.
  EXPECT_TRUE(camPos().z > 17.2f + 0.2f || camPos().y > 1.6f + 0.2f)
      << "in front of the car or over it, not inside it: " << camPos().z << ", " << camPos().y;
  EXPECT_GE(away(), cam->def().minViewGap - 0.05f) << "never so close that the bus fills the view";
  // The car drives off: back out, gently.
  car.transform().SetPosition({60, 0, 15});
  world.RunFrames(2);
  // After two frames the camera must still be over a metre short of its full distance, so moving
  // out is slower than moving in.
  EXPECT_LT(away(), full - 1.0f);
  world.RunSeconds(4.0f);
  EXPECT_NEAR(away(), full, 0.05f);
}

TEST_F(VehicleCameraTest, ThirdPersonIsNotPulledInByTheBusItselfOrByTriggers) {
  // The bus's own bumper on a layer that counts, and a trigger zone behind it.
  engine::GameObject& bumper = engine::GameObject::Create("bumper", &target->transform());
  bumper.layer = physics::LayerMask::Traffic;
  bumper.transform().SetLocalPosition({0, 1, -3});
  // In world space this box spans z = 16 to 18 and y = 0 to 2, right across the line of sight. It
  // is a child of the target, and that has to exempt it although its layer blocks the view
  // elsewhere.
  bumper.AddComponent<physics::BoxCollider>(glm::vec3(2, 2, 2));
  engine::GameObject& zone = engine::GameObject::Create("zone");
  zone.layer = physics::LayerMask::Building;
  zone.transform().SetPosition({10, 1, 15});
  // The zone lies between z = 14 and 16 on a layer that blocks, so its trigger flag is the sole
  // reason to look through it.
  zone.AddComponent<physics::BoxCollider>(glm::vec3(8, 6, 2)).SetTrigger(true);
  world.RunSeconds(0.5f);
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(10, 1.8f, 13)), 0.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, CyclesThirdFirstCinematicAndBack) {
  EXPECT_EQ(cam->mode(), VehicleCamera::Mode::ThirdPerson);
  EXPECT_EQ(cam->CycleMode(), VehicleCamera::Mode::FirstPerson);
  world.RunFrames(1);
  EXPECT_NEAR(glm::distance(camPos(), seat->transform().position()), 0.0f, 1e-4f);
  // The absolute value is taken because q and -q are the same rotation. The limit is tight enough
  // to notice the seat's 5 degree pitch: leaving it out would give cos(2.5 degrees), about
  // 0.99905.
  EXPECT_GT(std::abs(glm::dot(cam->transform().rotation(), seat->transform().rotation())), 0.9999f);
  // The seat rides with the bus.
  target->transform().SetPosition({0, 0, 0});
  world.RunFrames(1);
  EXPECT_NEAR(glm::distance(camPos(), seat->transform().position()), 0.0f, 1e-4f);

  EXPECT_EQ(cam->CycleMode(), VehicleCamera::Mode::Cinematic);
  EXPECT_EQ(cam->CycleMode(), VehicleCamera::Mode::ThirdPerson);
}

TEST_F(VehicleCameraTest, WithoutASeatAnchorFirstPersonUsesTheOffset) {
  engine::GameObject& plain = engine::GameObject::Create("van");
  plain.transform().SetPosition({0, 0, 0});
  // The van has no DriverCamera child. It stands at the origin unturned, so an offset in its own
  // space equals the world position and can be compared directly.
  cam->SetTarget(&plain);
  cam->SetMode(VehicleCamera::Mode::FirstPerson);
  world.RunFrames(1);
  EXPECT_NEAR(glm::distance(camPos(), cam->def().firstPersonOffset), 0.0f, 1e-4f);
}

TEST_F(VehicleCameraTest, CinematicShotsTakeTurnsAndAlwaysWatchTheBus) {
  VehicleCamera::Def def;
  def.shotDuration = 2.0f;
  MakeCamera(def);
  cam->SetMode(VehicleCamera::Mode::Cinematic);
  EXPECT_EQ(cam->cinematicShot(), 0);
  glm::vec3 focus = target->transform().position() + glm::vec3(0, cam->def().lookHeight, 0);
  world.RunFrames(1);
  glm::vec3 orbitStart = camPos();
  // Compared in the ground plane: the second component of each vec2 is the world z, so the
  // camera's height does not enter into the radius.
  EXPECT_NEAR(glm::distance(glm::vec2(camPos().x, camPos().z), glm::vec2(10, 20)), cam->def().orbitRadius, 1e-3f);
  world.RunSeconds(1.0f);
  EXPECT_GT(glm::distance(camPos(), orbitStart), 1.0f) << "the orbit moves";
  EXPECT_LT(AimError(focus), 0.5f);

  // Just over 2.1 seconds have now run, past the first change at 2. The later waits bring the
  // total to about 4.6 for shot 2 and 6.6 for shot 0 again, clear of the changes at 4 and 6.
  world.RunSeconds(1.1f);
  EXPECT_EQ(cam->cinematicShot(), 1);
  glm::vec3 roadside = camPos();
  EXPECT_GT(roadside.z, 20.0f) << "stands ahead of the bus";
  world.RunSeconds(0.5f);
  EXPECT_EQ(camPos(), roadside) << "a roadside camera stands still";
  EXPECT_LT(AimError(focus), 0.5f);

  world.RunSeconds(2.0f);
  EXPECT_EQ(cam->cinematicShot(), 2);
  world.RunSeconds(2.0f);
  EXPECT_EQ(cam->cinematicShot(), 0);
}

TEST_F(VehicleCameraTest, NoTargetLeavesTheCameraWhereItIs) {
  cam->SetTarget(nullptr);
  cam->transform().SetPosition({1, 2, 3});
  world.RunFrames(3);
  // Compared exactly: without a target the camera must not write its transform, not even with a
  // blend toward the same place.
  EXPECT_EQ(camPos(), glm::vec3(1, 2, 3));
  cam->SetTarget(target);
  // From here the fixture's own pointer is stale and must not be used; the camera has to notice
  // the loss and report a null target.
  engine::Destroy(*target);
  world.RunFrames(3);
  EXPECT_EQ(cam->target(), nullptr);
}

// A minibus-sized body (6 m long, 2.6 m high) with a wall close behind it, as when backing into
// one: the camera stays out of the body and the wall, keeps its distance and rises instead.
TEST_F(VehicleCameraTest, BackedUpToAWallTheViewRisesOverTheBusRatherThanIntoIt) {
  target->AddComponent<physics::BoxCollider>(glm::vec3(2.2f, 2.2f, 6.0f), glm::vec3(0, 1.5f, 0));
  engine::GameObject& wall = engine::GameObject::Create("wall");
  wall.layer = physics::LayerMask::Building;
  wall.transform().SetPosition({10, 4, 15.5f});  // 1.5 m behind the rear bumper, 8 m tall
  wall.AddComponent<physics::BoxCollider>(glm::vec3(20, 8, 1.0f));
  glm::vec3 look = target->transform().position() + glm::vec3(0, cam->def().lookHeight, 0);
  world.RunSeconds(1.0f);
  glm::vec3 p = camPos();
  // The wall is 1.0 thick around z = 15.5, so its face toward the bus is at 16.
  EXPECT_GT(p.z, 16.0f + cam->def().clearance - 0.05f) << "on the bus's side of the wall";
  // The body's bounds from the box above: half of 2.2 wide, top at 1.5 + 1.1 = 2.6, half of 6
  // long. The gap beneath the body counts as inside too.
  bool insideBody = std::abs(p.x - 10) < 1.1f && p.y < 2.6f && std::abs(p.z - 20) < 3.0f;
  EXPECT_FALSE(insideBody) << p.x << " " << p.y << " " << p.z;
  EXPECT_GE(glm::distance(p, look), 3.0f) << "the whole bus stays in the picture";
  EXPECT_GT(cam->climb(), 10.0f) << "it looks down over the roof";
  EXPECT_LT(AimError(look), 0.5f);
  // The wall goes: it settles back down behind, gently.
  wall.transform().SetPosition({200, 4, 0});
  world.RunFrames(2);
  // Two frames after the wall has gone the view must still be raised, so the descent is gradual.
  EXPECT_GT(cam->climb(), 5.0f);
  world.RunSeconds(5.0f);
  EXPECT_NEAR(cam->climb(), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(10, 1.8f, 13)), 0.0f, 0.1f);
}

TEST_F(VehicleCameraTest, ThePlayerTurnsAndZoomsTheViewAndLetGoItSwingsBackBehind) {
  world.RunFrames(1);
  cam->Orbit(90, 200);
  EXPECT_FLOAT_EQ(cam->orbitPitch(), cam->def().maxOrbitPitch) << "pitch held within its limits";
  cam->Orbit(0, -200);
  EXPECT_FLOAT_EQ(cam->orbitPitch(), cam->def().minOrbitPitch);
  // The pitch sits at its minimum, so adding the minimum's negative brings it back to 0 and leaves
  // the yaw of 90 as the sole turn.
  cam->Orbit(0, -cam->def().minOrbitPitch);
  world.RunFrames(1);
  // The view turned a quarter round to the right, looking at the bus's right side (+X) from its left.
  glm::vec3 flat = camPos() - target->transform().position();
  EXPECT_LT(flat.x, -6.5f);
  EXPECT_NEAR(flat.z, 0.0f, 0.2f);
  // Held, it stays; let go, it waits a moment and swings back behind.
  for (int i = 0; i < 120; ++i) {
    // Called before each frame, so the wait before the swing back starts over every time.
    cam->HoldOrbit();
    world.RunFrames(1);
  }
  EXPECT_FLOAT_EQ(cam->orbitYaw(), 90.0f);
  world.RunSeconds(cam->def().orbitReturnDelay * 0.8f);
  // At 80 percent of the delay the yaw must still be untouched.
  EXPECT_FLOAT_EQ(cam->orbitYaw(), 90.0f);
  world.RunSeconds(4.0f);
  // Exactly zero: the return has to finish, not just creep ever closer.
  EXPECT_EQ(cam->orbitYaw(), 0.0f);
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(10, 1.8f, 13)), 0.0f, 0.01f);

  // The zoom stays where it was put, within its limits.
  cam->Zoom(1.5f);
  world.RunSeconds(3.0f);  // out gently, as after an obstacle
  // Zoom scales the whole line from the look point, 7 back and 0.6 up: about 7.03, times 1.5 is
  // 10.54.
  EXPECT_NEAR(glm::distance(camPos(), glm::vec3(10, 1.2f, 20)), 1.5f * std::hypot(7.0f, 0.6f), 0.01f);
  cam->Zoom(100);
  EXPECT_FLOAT_EQ(cam->zoom(), cam->def().maxZoom);
  cam->Zoom(0.0001f);
  EXPECT_FLOAT_EQ(cam->zoom(), cam->def().minZoom);
  cam->Zoom(-1);
  // NaN compares equal to nothing, so had it reached the zoom, the checks below would fail. The
  // second one repeats the check after five seconds of frames have used the values.
  cam->Zoom(NAN);
  cam->Orbit(NAN, NAN);
  EXPECT_FLOAT_EQ(cam->zoom(), cam->def().minZoom);
  world.RunSeconds(5.0f);
  EXPECT_FLOAT_EQ(cam->zoom(), cam->def().minZoom);
}

TEST_F(VehicleCameraTest, ACrashShakesTheViewBrieflyByItsStrength) {
  world.RunFrames(1);
  glm::vec3 rest = camPos();
  auto largestJolt = [&](float seconds) {
    float most = 0;
    // Samples each frame and keeps the largest offset, since a shake can pass through the rest
    // position at any single moment.
    for (float t = 0; t < seconds; t += world.dt()) {
      world.RunFrames(1);
      most = std::max(most, glm::distance(camPos(), rest));
    }
    return most;
  };
  cam->Shake(0.3f);
  float light = largestJolt(0.2f);
  world.RunSeconds(1.0f);
  EXPECT_EQ(cam->shaking(), 0.0f);
  EXPECT_NEAR(glm::distance(camPos(), rest), 0.0f, 1e-4f) << "back at rest, exactly";
  cam->Shake(1.0f);
  cam->Shake(0.2f);  // a graze during a hard crash does not soften it
  float hard = largestJolt(0.2f);
  EXPECT_GT(light, 0.005f);
  // The strengths 1.0 and 0.3 differ by a factor of 3.3, so the jolt must grow at least about in
  // step. Had the graze of 0.2 replaced the crash, this would fail.
  EXPECT_GT(hard, light * 3.0f);
  EXPECT_LT(hard, cam->def().maxShake * 1.5f);
  world.RunSeconds(cam->def().shakeTime);
  EXPECT_EQ(cam->shaking(), 0.0f);
}

TEST_F(VehicleCameraTest, ATreeCrownBehindTheBusBlocksTheViewLikeAWall) {
  engine::GameObject& crown = engine::GameObject::Create("crown");
  crown.layer = physics::LayerMask::kViewBlocker;
  crown.transform().SetPosition({10, 2.2f, 14});  // round where the camera would stand
  // The crown spans z = 12.7 to 15.3 and y = 0.9 to 3.5, so the free place at (10, 1.8, 13) is
  // inside it and the camera has to move to pass.
  crown.AddComponent<physics::BoxCollider>(glm::vec3(2.6f, 2.6f, 2.6f));
  world.RunSeconds(1.0f);
  glm::vec3 p = camPos();
  bool inCrown = std::abs(p.x - 10) < 1.3f && std::abs(p.y - 2.2f) < 1.3f && std::abs(p.z - 14) < 1.3f;
  EXPECT_FALSE(inCrown) << p.x << " " << p.y << " " << p.z;
}

}  // namespace
