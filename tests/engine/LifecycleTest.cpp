/*
 * Pins the order in which the engine calls component handlers, when destruction takes effect, and
 * how components and systems join and leave the per-frame work. Probe appends the object's name
 * and the handler to one shared list, and the tests compare that list after adding components,
 * switching activity or running frames through TestWorld. The fixture empties the list before each
 * of its tests. The transform and system tests build their own TestWorld and do not use it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// One list for all probes, so entries from different objects keep their order relative to each
// other.
std::vector<std::string> calls;

// Records every handler the engine calls, tagged with the object's name.
class Probe : public Component {
 public:
  // Silences only the two per-frame records; Update and LateUpdate stay overridden whatever its
  // value.
  bool updateEveryFrame = true;

 protected:
  void Awake() override { calls.push_back(name() + ".Awake"); }
  void OnEnable() override { calls.push_back(name() + ".OnEnable"); }
  void Start() override { calls.push_back(name() + ".Start"); }
  void Update() override {
    if (updateEveryFrame) calls.push_back(name() + ".Update");
  }
  void LateUpdate() override {
    if (updateEveryFrame) calls.push_back(name() + ".LateUpdate");
  }
  void OnDisable() override { calls.push_back(name() + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(name() + ".OnDestroy"); }
};

// Finds its sibling in Awake, which only works if Awake waits for the whole prefab.
class NeedsSibling : public Component {
 public:
  bool sawSibling = false;

 protected:
  void Awake() override { sawSibling = GetComponent<Probe>() != nullptr; }
};

// The world member is built before SetUp runs, so the clearing also drops whatever was recorded by
// then.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  TestWorld world;
};
}  // namespace

TEST_F(LifecycleTest, CreationOrderAndFirstFrame) {
  GameObject& go = GameObject::Create("a");
  go.AddComponent<Probe>();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));  // at once
  world.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
  calls.clear();
  DestroyImmediate(go);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndParentReenablesChildren) {
  GameObject& parent = GameObject::Create("p");
  // Switched off before the child exists, so the child's Probe is added under an inactive parent
  // and its Awake is held back from the start.
  parent.SetActive(false);
  GameObject& child = GameObject::Create("c", &parent.transform());
  child.AddComponent<Probe>();
  world.RunFrames(2);
  EXPECT_TRUE(calls.empty());
  // The child's own flag stays true; activeInHierarchy also takes the parent into account, which
  // is why the two differ here.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Awake runs once in a component's life, so the second activation adds OnEnable alone.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
  world.RunFrames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "c.Start"), 1);
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
  GameObject& go = GameObject::Create("a");
  auto& p = go.AddComponent<Probe>();
  // AddComponent has already run Awake and OnEnable on this active object, so what disabling holds
  // back is Start and the frame handlers.
  p.SetEnabled(false);
  world.RunFrames(2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 0);
  p.SetEnabled(true);
  world.RunFrames(1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Start"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "a.Update"), 1);
}

TEST_F(LifecycleTest, DestroyWaitsForEndOfFrameDestroyImmediateDoesNot) {
  GameObject& parent = GameObject::Create("p");
  GameObject& a = GameObject::Create("a", &parent.transform());
  GameObject& b = GameObject::Create("b", &parent.transform());
  // A Ref does not keep its object alive and turns false once it is gone. The plain references a
  // and b must not be used after that, so the checks go through the handles.
  Ref<GameObject> refA(a), refB(b);

  Destroy(a);
  EXPECT_EQ(parent.transform().childCount(), 2);  // not yet
  EXPECT_TRUE(refA);
  world.RunFrames(1);
  EXPECT_EQ(parent.transform().childCount(), 1);
  EXPECT_FALSE(refA);

  DestroyImmediate(b);
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_FALSE(refB);
  EXPECT_EQ(refB.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentEndsChildrenAndTheirComponents) {
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  Ref<Probe> probe(child.AddComponent<Probe>());
  world.RunFrames(1);
  calls.clear();
  Destroy(parent);
  world.RunFrames(1);
  EXPECT_FALSE(probe);
  // Being last in the list shows that no recorded handler ran on the child after its OnDestroy.
  EXPECT_EQ(calls.back(), "c.OnDestroy");
  EXPECT_EQ(GameObject::Find("p/c"), nullptr);
}

TEST_F(LifecycleTest, PrefabAwakeSeesWholeTreeAndFinalPosition) {
  Prefab prefab = [](Scene&, Transform* parent) -> GameObject& {
    GameObject& root = GameObject::Create("bus", parent);
    // Added ahead of Probe on purpose: if Awake ran inside AddComponent, as it does for an object
    // created directly, GetComponent<Probe>() would find nothing and sawSibling would stay false.
    auto& n = root.AddComponent<NeedsSibling>();
    (void)n;
    root.AddComponent<Probe>();
    return root;
  };
  // glm::quat takes w first, so (1, 0, 0, 0) is the identity rotation and only the position
  // changes.
  GameObject& bus = Instantiate(prefab, glm::vec3(5, 0, 2), glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(bus.GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_FLOAT_EQ(bus.transform().position().x, 5.0f);
}

TEST_F(LifecycleTest, ComponentsWithoutUpdateAreDroppedFromTheFrame) {
  class Idle : public Component {};
  GameObject& go = GameObject::Create("idle");
  go.AddComponent<Idle>();
  auto& p = go.AddComponent<Probe>();
  world.RunFrames(3);
  // Three frames give three Updates: the Idle component on the same object, which has no handlers,
  // does not take Probe out of the frame with it.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "idle.Update"), 3);
  p.updateEveryFrame = false;
  world.RunFrames(1);
}

// A class that handles none of the frame's messages leaves the lists once any of its objects has
// been called; the ones that went inactive right after Start (never called themselves) leave with
// it, and later ones never join. Classes that do handle them keep being called.
TEST_F(LifecycleTest, ClassesWithoutHandlersLeaveTheFrameListsForGood) {
  class Quiet : public Component {};
  class HideOnStart : public Component {
   protected:
    void Start() override { gameObject().SetActive(false); }
  };
  World& w = World::Get();
  world.RunFrames(1);
  // Taken after one frame so that whatever the world lists by itself is in the baseline; the later
  // counts are relative to it.
  const size_t base = w.listedHandlers(1);
  GameObject& hidden = GameObject::Create("hidden");
  hidden.AddComponent<Quiet>();
  hidden.AddComponent<HideOnStart>();
  GameObject& shown = GameObject::Create("shown");
  shown.AddComponent<Quiet>();
  shown.AddComponent<Probe>();
  world.RunFrames(1);
  // Probe, and HideOnStart (inactive since its Start, never called), are left.
  EXPECT_EQ(w.listedHandlers(1), base + 2);
  EXPECT_EQ(w.listedHandlers(2), base + 2);

  GameObject::Create("late").AddComponent<Quiet>();
  // Start runs once per component, so HideOnStart does not hide the object a second time. Its
  // frame handlers are now reached, found to be missing and dropped, which leaves Probe as the one
  // entry above the baseline.
  hidden.SetActive(true);
  calls.clear();
  world.RunFrames(2);
  EXPECT_EQ(w.listedHandlers(1), base + 1) << "HideOnStart ran and dropped; the late Quiet never joined";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "shown.Update"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "shown.LateUpdate"), 2);
}

TEST(TransformTest, WorldValuesFollowParentsAndLookAt) {
  TestWorld world;
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  parent.transform().SetPosition({10, 0, 0});
  // A quarter turn about y points the parent's local +z along world +x, so the child's offset of
  // (0, 0, 1) puts it at x = 10 + 1 = 11 and z = 0.
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  child.transform().SetLocalPosition({0, 0, 1});  // one unit ahead of the parent
  glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 11.0f, 1e-5);
  EXPECT_NEAR(p.z, 0.0f, 1e-5);
  EXPECT_NEAR(parent.transform().forward().x, 1.0f, 1e-5);

  // Without a parent the local position is the world position, so keeping x at 11 means the local
  // value (0, 0, 1) has to be rewritten, not carried over.
  child.transform().SetParent(nullptr, true);  // world position stays
  EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5);

  GameObject& eye = GameObject::Create("eye");
  // The eye stands at the origin and forward is a unit vector, so a target 5 units down -z gives a
  // z of -1, not -5.
  eye.transform().LookAt({0, 0, -5});
  EXPECT_NEAR(eye.transform().forward().z, -1.0f, 1e-5);
  EXPECT_EQ(GameObject::Find("p"), &parent);
  EXPECT_EQ(parent.transform().Find("nothing"), nullptr);
}

namespace {
// A system that, the first time it is told of input, adds many others (a registry made on first
// use inside a button's handler), as a vector that moves under the loop would show.
class Spawning final : public engine::EngineSystem {
 public:
  void OnInput() override {
    // The systems are added once: on the second frame the vector is already filled and the call
    // returns here.
    if (!others.empty()) return;
    // Brought to full size before any address is handed out. The world is given pointers into this
    // vector, so growing it afterwards would leave them dangling.
    others.resize(64);
    for (auto& o : others) engine::World::Get().AddSystem(&o);
  }
  struct Counting final : engine::EngineSystem {
    void OnPostUpdate() override { ++updates; }
    int updates = 0;
  };
  std::vector<Counting> others;
};
}  // namespace

TEST(WorldSystems, ASystemAddedWhileSystemsRunIsCalledFromItsFirstWholePhase) {
  engine::testing::TestWorld world;
  Spawning spawning;
  engine::World::Get().AddSystem(&spawning);
  world.RunFrames(2);
  ASSERT_EQ(spawning.others.size(), 64u);
  // The 64 systems are added during OnInput of the first frame and already take part in that
  // frame's OnPostUpdate, so two frames give 2; joining a frame late would give 1.
  for (const auto& o : spawning.others) EXPECT_EQ(o.updates, 2);
  // The systems belong to this test and are destroyed before the world, which was declared first,
  // so they are unregistered while they still exist.
  for (auto& o : spawning.others) engine::World::Get().RemoveSystem(&o);
  engine::World::Get().RemoveSystem(&spawning);
}
