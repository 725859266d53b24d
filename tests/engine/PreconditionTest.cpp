/*
 * Checks how the engine answers calls it cannot honour. Bad values are refused with a logged
 * reason while the object keeps its state, good values log no error, and asking for an object that
 * is not there ends the process. The fixture captures the log around each test, and the first test
 * runs a table of bad calls, each against a newly built object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct PreconditionFixture : ::testing::Test {
  void SetUp() override {
    Log::SetCapture(true);
    Log::ClearCapture();
  }
  void TearDown() override { Log::SetCapture(false); }
  TestWorld world;
};

// A refused call leaves the object as it was and says which call and why.
TEST_F(PreconditionFixture, BadValuesAreRefusedLoggedAndLeaveTheObjectAsItWas) {
  // One bad call per entry: what names it in a failure, call makes it, and logged is a piece of
  // text that must occur somewhere in the captured log.
  struct Case {
    const char* what;
    std::function<void(GameObject&)> call;
    const char* logged;
  };
  const Case cases[] = {
      {"layer above 31", [](GameObject& go) { go.layer = 32; }, "a layer is 0 to 31"},
      {"negative layer", [](GameObject& go) { go.layer = -1; }, "a layer is 0 to 31"},
      {"NaN local position",
       [](GameObject& go) {
         go.transform().SetLocalPosition({kNaN, 0, 0});
       },
       "position"},
      {"infinite position",
       [](GameObject& go) {
         go.transform().SetPosition({0, kInf, 0});
       },
       "position"},
      {"NaN rotation", [](GameObject& go) { go.transform().SetRotation(glm::quat(kNaN, 0, 0, 0)); }, "rotation"},
      {"NaN local rotation", [](GameObject& go) { go.transform().SetLocalRotation(glm::quat(1, 0, kNaN, 0)); },
       "rotation"},
      {"NaN scale",
       [](GameObject& go) {
         go.transform().SetLocalScale({1, kNaN, 1});
       },
       "scale"},
      {"NaN pose",
       [](GameObject& go) {
         go.transform().SetPositionAndRotation({0, 0, kNaN}, glm::quat(1, 0, 0, 0));
       },
       "pose"},
      {"parent under its own child", [](GameObject& go) { go.transform().SetParent(go.transform().GetChild(0)); },
       "under itself"},
      {"parent under itself", [](GameObject& go) { go.transform().SetParent(&go.transform()); }, "under itself"},
      {"NaN destroy delay", [](GameObject& go) { Destroy(go, kNaN); }, "delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& go = GameObject::Create("subject");
    GameObject::Create("child", &go.transform());
    // Recognisable values, so a setter that clamped or reset instead of refusing would show: a
    // layer of 32 clamped to 31, for example, would no longer read 5.
    go.layer = 5;
    go.transform().SetLocalPosition({1, 2, 3});
    // Drops anything the set-up logged, so the text searched below comes from the bad call or the
    // frames after it.
    Log::ClearCapture();

    c.call(go);
    // Destroy normally acts at the end of a frame, so frames must pass before alive() can show
    // that the NaN delay was refused.
    world.RunFrames(2);

    EXPECT_TRUE(go.alive());
    // layer checks what is assigned to it and so is not a plain int; the cast compares the number
    // it holds.
    EXPECT_EQ(static_cast<int>(go.layer), 5);
    EXPECT_EQ(go.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(go.transform().localScale(), glm::vec3(1));
    EXPECT_TRUE(Check::Finite(go.transform().rotation()));
    EXPECT_EQ(go.transform().parent(), nullptr);
    EXPECT_EQ(go.transform().childCount(), 1);
    EXPECT_NE(Log::Captured().find(c.logged), std::string::npos) << Log::Captured();
    DestroyImmediate(go);
  }
}

TEST_F(PreconditionFixture, GoodValuesPassWithoutALine) {
  GameObject& go = GameObject::Create("subject");
  GameObject& parent = GameObject::Create("parent");
  // 31 and 0 are the two ends of the accepted range.
  go.layer = 31;
  go.layer = 0;
  go.transform().SetPositionAndRotation({4, 5, 6}, glm::quat(1, 0, 0, 0));
  go.transform().SetParent(&parent.transform());
  Ref<GameObject> handle(go);
  // A delay of zero is valid. After the next frame go refers to a destroyed object, so only the
  // handle is asked.
  Destroy(go, 0.0f);
  world.RunFrames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(Log::Captured().find("error:"), std::string::npos) << Log::Captured();
}

struct Probe : Component {};

using PreconditionDeathTest = PreconditionFixture;

// What cannot be refused (a reference to give back) stops the program before it touches freed or
// missing memory, with the reason on stderr.
TEST_F(PreconditionDeathTest, DereferencingADestroyedObjectAborts) {
  // In this style the death test starts the program again and runs the test from its beginning in
  // the child process, instead of forking in the middle of it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Ref<GameObject> ref(GameObject::Create("gone"));
  DestroyImmediate(*ref.get());
  EXPECT_DEATH((void)(*ref).name(), "the object is destroyed or the handle empty");
  Ref<GameObject> empty;
  EXPECT_DEATH((void)(*empty).name(), "the object is destroyed or the handle empty");
}

TEST_F(PreconditionDeathTest, AComponentOffAnyObjectAbortsWhenAskedForIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Constructed directly instead of through AddComponent, so it has no owner whose reference
  // gameObject() could return.
  Probe loose;
  EXPECT_DEATH((void)loose.gameObject(), "the component is not on a game object yet");
}

}  // namespace
