#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Everything on the change list now, in no particular order; a transform listed twice shows up
// as a second entry.
std::vector<Transform*> TakeAll() {
  std::vector<Transform*> out;
  while (Transform* t = Transform::TakeChanged()) out.push_back(t);
  return out;
}

class TransformWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeAll(); }
  TestWorld world;
};

TEST_F(TransformWatchTest, AWatchedTransformIsListedOnceHoweverOftenItMoves) {
  GameObject& a = GameObject::Create("a");
  GameObject& quiet = GameObject::Create("quiet");
  a.transform().Watch();
  for (int i = 0; i < 5; ++i) {
    a.transform().SetPosition({float(i), 0, 0});
    a.transform().Rotate({0, 10, 0});
    quiet.transform().SetPosition({float(i), 0, 0});  // not watched: never listed
  }
  a.transform().SetLocalScale(glm::vec3(2));
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&a.transform()});
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{});
  // Taken, it is listed again by the next move.
  a.transform().SetPositionAndRotation({1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&a.transform()});
}

TEST_F(TransformWatchTest, MovingAnAncestorListsEveryWatchedDescendant) {
  GameObject& root = GameObject::Create("root");
  GameObject& mid = GameObject::Create("mid", &root.transform());
  GameObject& leaf = GameObject::Create("leaf", &mid.transform());
  GameObject& other = GameObject::Create("other", &root.transform());
  leaf.transform().Watch();
  other.transform().Watch();
  TakeAll();
  root.transform().SetPosition({0, 5, 0});
  std::vector<Transform*> got = TakeAll();
  EXPECT_EQ(std::set<Transform*>(got.begin(), got.end()),
            (std::set<Transform*>{&leaf.transform(), &other.transform()}));
  EXPECT_EQ(got.size(), 2u);
  // Re-parenting moves the world matrix too.
  leaf.transform().SetParent(&other.transform());
  got = TakeAll();
  EXPECT_EQ(got, std::vector<Transform*>{&leaf.transform()});
}

TEST_F(TransformWatchTest, WatchesAreCounted) {
  GameObject& a = GameObject::Create("a");
  a.transform().Watch();
  a.transform().Watch();
  a.transform().Unwatch();
  EXPECT_TRUE(a.transform().watched());
  a.transform().SetPosition({1, 0, 0});
  EXPECT_EQ(TakeAll().size(), 1u);
  a.transform().Unwatch();
  EXPECT_FALSE(a.transform().watched());
  a.transform().SetPosition({2, 0, 0});
  EXPECT_TRUE(TakeAll().empty());
}

TEST_F(TransformWatchTest, SettingANewLayerListsTheTransform) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  b.layer = 9;
  a.transform().Watch();
  a.layer = 0;  // the layer it already has
  EXPECT_TRUE(TakeAll().empty());
  a.layer = 8;
  EXPECT_EQ(a.layer, 8);
  EXPECT_EQ(1 << a.layer, 256);
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&a.transform()});
  a.layer = b.layer;  // copies the value; `a` is the one that changed
  EXPECT_EQ(a.layer, 9);
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&a.transform()});
}

TEST_F(TransformWatchTest, ATransformDestroyedWhileListedLeavesTheList) {
  // Listed in the order first, gone, last, with the destroyed one in the middle and the end.
  GameObject& first = GameObject::Create("first");
  GameObject& gone = GameObject::Create("gone");
  GameObject& last = GameObject::Create("last");
  GameObject& goneToo = GameObject::Create("goneToo", &last.transform());
  for (GameObject* go : {&first, &gone, &last, &goneToo}) {
    go->transform().Watch();
    go->transform().SetPosition({1, 0, 0});
  }
  DestroyImmediate(gone);
  DestroyImmediate(goneToo);
  std::vector<Transform*> got = TakeAll();
  EXPECT_EQ(std::set<Transform*>(got.begin(), got.end()),
            (std::set<Transform*>{&first.transform(), &last.transform()}));
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(TransformWatchTest, UnreadPartsUnderAMovingParentStayRightAndWatchedOnesAreStillListed) {
  // root ─ arm ─ hand ─ watched;  root ─ leg ─ foot
  GameObject& root = GameObject::Create("root");
  GameObject& arm = GameObject::Create("arm", &root.transform());
  GameObject& hand = GameObject::Create("hand", &arm.transform());
  GameObject& watched = GameObject::Create("watched", &hand.transform());
  GameObject& leg = GameObject::Create("leg", &root.transform());
  GameObject& foot = GameObject::Create("foot", &leg.transform());
  arm.transform().SetLocalPosition({1, 0, 0});
  foot.transform().SetLocalPosition({0, -1, 0});
  watched.transform().Watch();
  TakeAll();
  // Several moves with nothing read in between: the watched one is listed and bumped each time.
  for (int i = 1; i <= 3; ++i) {
    unsigned before = watched.transform().version();
    root.transform().SetPosition({0, float(i), 0});
    EXPECT_EQ(TakeAll(), std::vector<Transform*>{&watched.transform()}) << i;
    EXPECT_GT(watched.transform().version(), before) << i;
  }
  root.transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  EXPECT_NEAR(glm::distance(foot.transform().position(), glm::vec3(0, 2, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(watched.transform().position(), glm::vec3(0, 3, -1)), 0.0f, 1e-5f);
  // Read once, then moved again: the parts read follow.
  root.transform().SetPosition({5, 0, 0});
  EXPECT_NEAR(glm::distance(foot.transform().position(), glm::vec3(5, -1, 0)), 0.0f, 1e-5f);

  // Moved over to the leg, the watched one is listed with the leg's moves, no longer the arm's.
  watched.transform().SetParent(&foot.transform(), false);
  root.transform().SetPosition({5, 0, 0});  // the foot is left unread
  TakeAll();
  arm.transform().SetLocalPosition({2, 0, 0});
  EXPECT_TRUE(TakeAll().empty());
  leg.transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&watched.transform()});
  EXPECT_NEAR(glm::distance(watched.transform().position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);

  // Gone with its branch: moving the rest lists nothing, and a new watch is heard again.
  DestroyImmediate(leg);
  root.transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(TakeAll().empty());
  hand.transform().Watch();
  root.transform().SetPosition({1, 0, 0});
  EXPECT_EQ(TakeAll(), std::vector<Transform*>{&hand.transform()});
  hand.transform().Unwatch();
  root.transform().SetPosition({2, 0, 0});
  EXPECT_TRUE(TakeAll().empty());
  EXPECT_NEAR(glm::distance(hand.transform().position(), glm::vec3(2, 0, -2)), 0.0f, 1e-5f);
}

}  // namespace
