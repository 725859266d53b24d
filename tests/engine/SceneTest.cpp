/*
 * Checks loading scenes by name through the builders in SceneRegistry: when an asynchronous load
 * finishes, what a Single or an Additive load leaves in place, and how a value travels with a
 * load. The fixture registers two builders that each create one root object, so finding that root
 * by name tells whether its scene is there. LoadSceneAsync needs frames to run before its result
 * can be read, while world.LoadScene returns the scene, or null on failure.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct SceneFixture : ::testing::Test {
  void SetUp() override {
    SceneRegistry::Register("Alpha", [](Scene&) { GameObject::Create("alphaRoot"); });
    SceneRegistry::Register("Beta", [](Scene&) { GameObject::Create("betaRoot"); });
  }
  TestWorld world;
};
}  // namespace

TEST_F(SceneFixture, LoadsCompleteAFrameLaterWithTheLoadedEvent) {
  std::vector<std::pair<std::string, LoadSceneMode>> events;
  SceneManager::sceneLoaded().AddListener(
      [&](Scene& s, LoadSceneMode m) { events.push_back({s.name(), m}); });

  auto op = SceneManager::LoadSceneAsync("Alpha");
  EXPECT_FALSE(op->isDone);
  world.RunFrames(1);  // requested during this frame's work? no: before it, so it completes at its end
  world.RunFrames(1);
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
  EXPECT_NE(GameObject::Find("alphaRoot"), nullptr);

  auto add = SceneManager::LoadSceneAsync("Beta", LoadSceneMode::Additive);
  world.RunFrames(2);
  ASSERT_TRUE(add->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");  // additive keeps the active scene
  EXPECT_NE(GameObject::Find("alphaRoot"), nullptr);
  EXPECT_NE(GameObject::Find("betaRoot"), nullptr);
  // Alpha stays the active scene, yet the builder's root was placed in Beta: objects made during a
  // load belong to the scene being loaded.
  EXPECT_EQ(add->scene->rootCount(), 1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<std::string, LoadSceneMode>{"Alpha", LoadSceneMode::Single}));
  EXPECT_EQ(events[1], (std::pair<std::string, LoadSceneMode>{"Beta", LoadSceneMode::Additive}));
}

TEST_F(SceneFixture, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
  ASSERT_NE(world.LoadScene("Alpha"), nullptr);
  GameObject& keeper = GameObject::Create("keeper");
  // Never marked itself; it survives the next load because its parent does.
  GameObject::Create("child", &keeper.transform());
  DontDestroyOnLoad(keeper);
  Ref<GameObject> alpha(GameObject::Find("alphaRoot"));

  ASSERT_NE(world.LoadScene("Beta"), nullptr);
  EXPECT_FALSE(alpha);
  EXPECT_NE(GameObject::Find("keeper/child"), nullptr);
  EXPECT_NE(GameObject::Find("betaRoot"), nullptr);
  // The kept object lives on without adding a scene to the count.
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneFixture, UnknownSceneFailsWithoutTouchingTheOpenOne) {
  ASSERT_NE(world.LoadScene("Alpha"), nullptr);
  EXPECT_EQ(world.LoadScene("Nowhere"), nullptr);
  // Shows that the open scene is not torn down for a name that turns out to be unregistered.
  EXPECT_NE(GameObject::Find("alphaRoot"), nullptr);
}

TEST_F(SceneFixture, ALoadsValueReachesItsBuilderAndNoOtherScene) {
  struct Choice {
    int route;
  };
  std::vector<int> seen;
  // The builder runs during the load and records the route it finds, or -1 when arg returns null,
  // so a missing value cannot be mistaken for a route.
  SceneRegistry::Register("Gamma", [&](Scene& s) { seen.push_back(s.arg<Choice>() ? s.arg<Choice>()->route : -1); });

  Scene* first = world.LoadScene("Gamma", LoadSceneMode::Single, Choice{7});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->arg<Choice>(), nullptr);
  EXPECT_EQ(first->arg<Choice>()->route, 7);
  EXPECT_EQ(first->arg<int>(), nullptr);  // another type reads as absent, not as garbage
  // A load without a value gets none, not the previous load's.
  ASSERT_NE(world.LoadScene("Gamma", LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(seen, (std::vector<int>{7, -1}));
}
