#pragma once
// The lobby scene as a player meets it, headless: the persistent boot objects, house ads that
// always fill, plain display models standing in for the catalog's vehicles, a stand-in "Gameplay"
// scene, English texts and a saved player. Tests load the real "Lobby" scene and press its UI.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"
#include "engine/render/TextMesh.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/data/FileFailure.h"
#include "game/data/PlayRun.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/GameData.h"
#include "game/data/save/Prefs.h"
#include "game/gameplay/DriveChoice.h"
#include "game/gameplay/PrefabLibrary.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyWindows.h"
#include "game/ui/BootObjects.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/Statis.h"
#include "game/ui/ads/HouseAds.h"

namespace lobbytest {

constexpr const char* kSave = "Data_1bff4.dat";
constexpr const char* kUuid = "lobby-test-uuid";

// A display model: a VehicleCustom with one number plate.
inline engine::GameObject& DisplayModel(const std::string& name, engine::Transform* parent) {
  engine::GameObject& root = engine::GameObject::Create(name, parent);
  auto& custom = root.AddComponent<game::VehicleCustom>();
  engine::GameObject& plate = engine::GameObject::Create("plate", &root.transform());
  game::VehicleCustom::Parts painted;
  painted.textPlate.push_back(&plate.AddComponent<engine::TextMesh>());
  custom.Bind(std::move(painted));
  return root;
}

class LobbyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetCapture(true);
    engine::Application::Reset();
    game::Statis::Lang = "en";
    game::I18n::Reset();
    game::ads::HouseAds::Reset();
    platform::ads::AdSettings ads;
    ads.interstitialsOnDesktop = true;  // the ad flow as the browser build has it
    ads.bannersOnDesktop = true;
    ads.loadLatencySeconds = 0.2f;
    ads.fill = 1.0;
    ads.interstitialCloseAfterSeconds = 1.0f;
    game::ads::HouseAds::SetSettings(ads);
    engine::SceneRegistry::Register("Gameplay", [](engine::Scene&) { engine::GameObject::Create("Drive"); });
    game::lobby::LobbyScene::Register();
    game::BootObjects::Create();
    game::GlobalUI::In(engine::World::Get().context())->HideLoading();
    for (const auto& car : game::Database::In(engine::World::Get().context())->cars)
      game::PrefabLibrary::Register(car.TemplateView, [name = car.TemplateView](engine::Scene&, engine::Transform* parent)
                                                          -> engine::GameObject& { return DisplayModel(name, parent); });
    game::Prefs::SetUUID(kUuid);
  }

  void TearDown() override {
    // A case skipped before the lobby was set up has no catalog to unregister.
    if (const auto* catalog = game::Database::In(engine::World::Get().context()))
      for (const auto& car : catalog->cars) game::PrefabLibrary::Unregister(car.TemplateView);
    game::ads::HouseAds::Reset();
    game::Statis::Lang = "id";
    game::I18n::Reset();
    engine::Application::Reset();
    engine::Log::SetCapture(false);
  }

  // A player on route `openLevel` owning the first vehicle, with three liveries.
  static game::GameData Player(int openLevel = 7, float money = 1999.9f, float coin = 1234567.5f) {
    game::GameData data;
    data.user.id = 42;
    data.user.tag = "1234";
    data.user.username = "Budi";
    data.user.money = money;
    data.user.coin = coin;
    data.user.openLevel = openLevel;
    data.user.inventory = {1000, 1001, 1101, 1201};
    for (int id : {1, 2, 3}) {
      game::CustomDataV5 livery;
      livery.carId = id;
      livery.numberPlate = "B " + std::to_string(id) + "23 XY";
      livery.mainColor = "#112233";
      livery.color2 = "#FFFFFF";
      livery.color3 = "#000000";
      data.customDataList.cutomDatas.push_back(livery);
    }
    return data;
  }

  static void Save(const game::GameData& data) { ASSERT_TRUE(game::Files::SecureSave(kSave, data, kUuid)); }

  static std::optional<game::GameData> Stored() {
    try {
      if (auto data = game::Files::SecureLoad<game::GameData>(kSave, kUuid)) return *data;
    } catch (const game::FileFailure&) {
    }
    return std::nullopt;
  }

  // Saves `data` and opens the lobby on it, then waits, as a player does, for the loading
  // screen to go.
  void OpenLobby(const game::GameData& data) {
    Save(data);
    OpenLobby();
  }
  void OpenLobby() {
    ASSERT_NE(world.LoadScene("Lobby"), nullptr);
    world.RunFrames(2);
    ASSERT_TRUE(world.RunUntil(
        [] { return !game::GlobalUI::In(engine::World::Get().context())->parts().windowLoading->activeInHierarchy(); },
        6.0f));
  }

  // After start: closes the interstitial like a player once its button shows, until the drive loads.
  void ReachTheDrive() {
    bool loaded = world.RunUntil(
        [&] {
          if (Showing("HouseAds/Interstitial/btnClose")) world.Tap("HouseAds/Interstitial/btnClose");
          return ActiveScene() == "Gameplay";
        },
        8.0f);
    ASSERT_TRUE(loaded);
  }
  // The choice the drive was loaded with (null when none came with the load).
  const game::DriveChoice* SentChoice() const {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->arg<game::DriveChoice>() : nullptr;
  }

  engine::GameObject* Find(const std::string& path) const { return world.Find(path); }
  bool Showing(const std::string& path) const {
    engine::GameObject* go = world.Find(path);
    return go && engine::UI::IsShowing(*go);
  }
  std::string TextOf(const std::string& path) const {
    engine::GameObject* go = world.Find(path);
    if (!go || !go->GetComponent<engine::Text>()) return "<missing " + path + ">";
    return go->GetComponent<engine::Text>()->text;
  }
  glm::vec4 TintOf(const std::string& path) const {
    return world.Find(path)->GetComponent<engine::Button>()->targetGraphic()->color;
  }
  std::string ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  std::string Toast() const {
    auto* ui = game::GlobalUI::In(engine::World::Get().context());
    return ui && ui->parts().windowToast->activeInHierarchy() ? ui->parts().textToast->text : "";
  }
  bool BannerShowing() const { return Showing("HouseAds/Banner"); }
  // The menu is drawn (not faded out under a window) and the control at `path` in it can be
  // pressed where it stands.
  bool MenuDrawn() const {
    auto* group = Find("Canvas/Menu")->GetComponent<engine::CanvasGroup>();
    return !group || group->alpha > 0.0f;
  }
  bool Pressable(const std::string& path) const {
    glm::vec2 centre;
    if (!engine::UI::WindowCenter(*Find(path), centre)) return false;
    engine::GameObject* hit = engine::UI::HitTest(centre);
    return hit && hit->GetComponentInParent<engine::Selectable>() == Find(path)->GetComponent<engine::Selectable>();
  }

  engine::testing::TestWorld world;
};

}  // namespace lobbytest
