#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/UI.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/PlayerCar.h"
#include "game/hud/GameManagerUI.h"
#include "game/hud/GameplayHud.h"
#include "game/ui/AdsManager.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "game/ui/ads/HouseAds.h"
#include "vehicle/CarController.h"
#include "vehicle/VehicleRegistry.h"

// A headless drive without a map: the boot objects, the HUD, a gameplay controller that never
// gets a route, and a minibus body (no physics) registered as the player's vehicle. English
// texts, house ads that always fill after half a second.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    // An installation that has its identifier: no file is keyed with the placeholder.
    game::Prefs::SetUUID("hud-device");
    game::Statis::Lang = "en";
    game::I18n::Reset();
    game::ads::HouseAds::Reset();
    platform::ads::AdSettings s;
    s.interstitialsOnDesktop = true;  // the ad flow as the browser build has it
    s.bannersOnDesktop = true;
    s.interstitialUnitId = "inter";
    s.rewardedUnitIds = {"r0", "r1", "r2"};
    s.bannerUnitId = "banner";
    s.loadLatencySeconds = 0.5f;
    s.fill = 1.0;
    game::ads::HouseAds::SetSettings(s);
    for (const char* scene : {"Gameplay", "Lobby", "GameplayReloader"})
      engine::SceneRegistry::Register(scene, [](engine::Scene&) { engine::GameObject::Create("SceneObject"); });

    auto& boot = engine::GameObject::Create("Boot");
    engine::DontDestroyOnLoad(boot);
    boot.AddComponent<game::Database>();
    game::GlobalUI::Create().HideLoading();
    auto& ads = engine::GameObject::Create("AdsManager");
    engine::DontDestroyOnLoad(ads);
    ads.AddComponent<game::AdsManager>();

    ui = &game::GameplayHud::Build();
    auto& gmGo = engine::GameObject::Create("GameManager");
    game::GameManager::Parts gmParts;
    gmParts.hud = ui;
    gm = &gmGo.AddComponent<game::GameManager>(std::move(gmParts));
    auto& bus = engine::GameObject::Create("Bus");
    car = &bus.AddComponent<vehicle::CarController>();
    playerCar = &bus.AddComponent<game::PlayerCar>();
    vehicle::VehicleRegistry::SetPlayerVehicle(car);
    session_ = &engine::GameObject::Create("Drive").AddComponent<game::DriveSession>();
    session_->SetPlayerCar(playerCar);
    session_->BindScene(*engine::SceneManager::GetActiveScene());
    // Starts: the controller finds no route and waits; the loading screen goes 2 s later.
    world.RunSeconds(2.1f);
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
  std::string TextOf(const std::string& path) { return world.Find(path)->GetComponent<engine::Text>()->text; }
  float ScaleOf(const std::string& path) { return world.Find(path)->transform().localScale().x; }
  std::string ActiveSceneName() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  // The interstitial shown on the way out closes like a player closes it, once its button shows.
  void CloseInterstitial() {
    world.RunSeconds(3.1f);
    ASSERT_TRUE(world.Tap("HouseAds/Interstitial/btnClose"));
    world.RunFrames(2);
  }
  // Rewarded and interstitial ads are first loaded 3 and 6 s after start.
  void WaitForAds() { world.RunSeconds(5.0f); }

  engine::testing::TestWorld world;
  game::GameManagerUI* ui = nullptr;
  game::GameManager* gm = nullptr;
  vehicle::CarController* car = nullptr;
  game::PlayerCar* playerCar = nullptr;
  game::DriveSession* session_ = nullptr;
};
