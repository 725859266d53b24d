#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/data/catalog/Catalog.h"
#include "game/gameplay/PrefabLibrary.h"
#include "physics/BoxCollider.h"
#include "physics/LayerMask.h"
#include "scenes/prefabs/Prefabs.h"

namespace prefabtest {

// A world with the game's prefabs registered and the catalog of the content folder loaded.
class PrefabFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::RegisterPrefabs();
    catalog.LoadFile(engine::Paths::ContentPath() + "/catalog.json");
  }

  engine::GameObject& Make(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    const engine::Prefab* prefab = game::PrefabLibrary::Find(name);
    EXPECT_NE(prefab, nullptr) << name;
    return engine::Instantiate(*prefab, at, glm::quat(1, 0, 0, 0));
  }

  // A flat road on the "Road" layer, top at y = 0, from z = −100 to +400 in 50 m tiles.
  static void Road() {
    for (int i = 0; i < 10; ++i) {
      engine::GameObject& go = engine::GameObject::Create("road" + std::to_string(i));
      go.layer = physics::LayerMask::Road;
      go.transform().SetPosition({0, -0.5f, -75.0f + 50.0f * static_cast<float>(i)});
      go.AddComponent<physics::BoxCollider>(glm::vec3(40, 1, 50));
    }
  }

  engine::testing::TestWorld world;
  game::Catalog catalog;
};

}  // namespace prefabtest
