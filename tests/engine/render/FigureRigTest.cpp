#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureRig.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct Figure {
  GameObject* root;
  GameObject* parts[6];
  Animator* animator;
  FigureRig* rig;
};

Figure MakeFigure(bool withLegs = true) {
  Figure f{};
  BuildScope scope;  // as a prefab: the rig finds its animator in Awake
  f.root = &GameObject::Create("Passenger");
  f.animator = &f.root->AddComponent<Animator>();
  const char* names[6] = {"torso", "head", "armL", "armR", "legL", "legR"};
  for (int i = 0; i < 6; ++i) {
    f.parts[i] = (i < 4 || withLegs) ? &GameObject::Create(names[i], &f.root->transform()) : nullptr;
    // A part built turned keeps that turn as its rest.
    if (f.parts[i]) f.parts[i]->transform().SetLocalEulerAngles({0, i == 3 ? 10.0f : 0.0f, 0});
  }
  f.rig = &f.root->AddComponent<FigureRig>();
  f.rig->torso = f.parts[0];
  f.rig->head = f.parts[1];
  f.rig->armLeft = f.parts[2];
  f.rig->armRight = f.parts[3];
  f.rig->legLeft = f.parts[4];
  f.rig->legRight = f.parts[5];
  return f;
}

float AngleFromRest(const GameObject& part, glm::vec3 restEuler) {
  glm::quat rest = glm::quat(glm::radians(restEuler));
  return glm::degrees(glm::angle(glm::inverse(rest) * part.transform().localRotation()));
}
}  // namespace

TEST(FigureRig, FollowsTheAnimatorsPoseEachFrame) {
  TestWorld world;
  Figure f = MakeFigure();
  f.animator->Play(Pose::Waving);
  world.RunFrames(2);
  // Waving raises the right arm far from its (turned) rest; the legs stay put.
  EXPECT_GT(AngleFromRest(*f.parts[3], {0, 10, 0}), 100.0f);
  EXPECT_LT(AngleFromRest(*f.parts[4], {0, 0, 0}), 1.0f);

  f.animator->SetFloat("WalkSpeed", 1.0f);  // walking lasts only while the figure moves
  world.RunSeconds(0.3f);  // away from the cycle's start, where the legs pass each other
  glm::vec3 l = glm::degrees(glm::eulerAngles(f.parts[4]->transform().localRotation()));
  glm::vec3 r = glm::degrees(glm::eulerAngles(f.parts[5]->transform().localRotation()));
  EXPECT_GT(std::abs(l.x), 5.0f);
  EXPECT_NEAR(l.x, -r.x, 0.01f);  // legs swing opposite ways

  f.animator->Play(Pose::Sitting);
  world.RunSeconds(Animator::PoseDuration(Pose::Sitting) + 0.1f);
  EXPECT_NEAR(AngleFromRest(*f.parts[4], {0, 0, 0}), 90.0f, 0.5f);
  EXPECT_LT(AngleFromRest(*f.parts[3], {0, 10, 0}), 40.0f);  // the raised arm came down
}

TEST(FigureRig, PartsLeftEmptyOrDestroyedAreSkipped) {
  TestWorld world;
  Figure f = MakeFigure(false);
  f.animator->Play(Pose::Waving);
  world.RunFrames(3);
  DestroyImmediate(*f.parts[2]);
  world.RunFrames(3);
  EXPECT_GT(AngleFromRest(*f.parts[3], {0, 10, 0}), 0.0f);
  // Without an animator nothing moves.
  f.rig->animator = nullptr;
  glm::quat before = f.parts[3]->transform().localRotation();
  world.RunFrames(3);
  EXPECT_EQ(f.parts[3]->transform().localRotation(), before);
}

TEST(FigureRig, EveryPoseKeepsJointsWithinHumanLimits) {
  for (Pose pose : {Pose::Idle, Pose::Waving, Pose::Walking, Pose::GettingUp, Pose::Sitting})
    for (float phase : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      FigureRig::Angles a = FigureRig::PoseAngles(pose, phase, 1);
      for (glm::vec3 v : {a.torso, a.head, a.armLeft, a.armRight, a.legLeft, a.legRight}) {
        EXPECT_LE(glm::length(v), 180.0f);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
      }
    }
}

TEST(FigureRig, AFigureOutOfViewKeepsItsPoseUntilItComesIntoView) {
  TestWorld world;
  GameObject& eye = GameObject::Create("Camera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0, 1, 0});  // looking along +z
  Figure f = MakeFigure();
  f.root->transform().SetPosition({0, 0, -10});  // behind it
  glm::quat rest = f.parts[3]->transform().localRotation();
  f.animator->Play(Pose::Waving);
  world.RunFrames(3);
  EXPECT_EQ(f.parts[3]->transform().localRotation(), rest);

  // Turned round, the camera sees the arm already up in the first frame it draws.
  eye.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
  world.RunFrames(1);
  EXPECT_GT(AngleFromRest(*f.parts[3], {0, 10, 0}), 100.0f);

  // Just outside the edge of the view still counts: its raised arm or shadow may show.
  eye.transform().SetRotation(glm::quat(1, 0, 0, 0));
  f.root->transform().SetPosition({0, 0, -1.0f});
  f.animator->Play(Pose::Idle);
  glm::quat waving = f.parts[3]->transform().localRotation();
  world.RunFrames(2);
  EXPECT_NE(f.parts[3]->transform().localRotation(), waving);
}

// The rigs and their poser belong to the world: a restarted one lists none of the old figures and
// still poses the first figure made in it.
TEST(FigureRig, ARestartedWorldPosesItsOwnFigures) {
  TestWorld world;
  Figure before = MakeFigure();
  before.animator->Play(Pose::Waving);
  world.RunFrames(2);
  world.Restart();
  EXPECT_TRUE(FigureRig::all().empty());
  Figure after = MakeFigure();
  after.animator->Play(Pose::Waving);
  world.RunFrames(2);
  EXPECT_EQ(FigureRig::all().size(), 1u);
  EXPECT_GT(AngleFromRest(*after.parts[3], {0, 10, 0}), 100.0f);
}
