#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "game/ui/ads/HouseAds.h"

// A fresh headless world with the shipped content, the engine log captured, and an empty
// scene to load when a test needs a scene change.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Log::ClearCapture();
    game::Statis::Lang = "en";
    game::I18n::Reset();
    game::ads::HouseAds::Reset();
    engine::SceneRegistry::Register("UiTestNext", [](engine::Scene&) { engine::GameObject::Create("SceneObject"); });
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    game::ads::HouseAds::Reset();
    game::Statis::Lang = "id";
    game::I18n::Reset();
    engine::Log::SetCapture(false);
  }

  bool Showing(const std::string& path) {
    engine::GameObject* go = world.Find(path);
    return go && engine::UI::IsShowing(*go);
  }
  bool Active(const std::string& path) {
    engine::GameObject* go = world.Find(path);
    return go && go->activeInHierarchy();
  }

  engine::testing::TestWorld world;
};
