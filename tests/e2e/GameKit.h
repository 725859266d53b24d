#pragma once
// The whole game in a test, headless: the real scenes from the first start on, a fresh home per
// player (several in one test for a second device), and the few things a player's hands do — tap
// what shows, type into a field, close an advert — with waits that run frames at the pace of a
// server's answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/data/PlayRun.h"
#include "game/gameplay/ORNCity.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "game/ui/GlobalUI.h"
#include "scenes/Scenes.h"

namespace e2etest {

class GameE2E : public ::testing::Test {
 protected:
  GameE2E() {
    engine::Log::SetCapture(true);
    game::ORNCity::isNight = false;
    game::online::ServerConfig::Reset();
    game::online::ServerRequest::Reset();
    scenes::RegisterAll();
    world_.emplace(1.0f / 30.0f);
  }
  ~GameE2E() override {
    game::online::ServerRequest::Reset();
    engine::MainThreadQueue::Drain();
    world_.reset();
    game::online::ServerConfig::Reset();
    engine::Log::SetCapture(false);
  }

  engine::testing::TestWorld& world() { return *world_; }
  const engine::testing::TestWorld& world() const { return *world_; }
  // Another device: a new process on a fresh home (the server and its settings stay).
  void NewHome() {
    game::online::ServerRequest::Reset();
    engine::MainThreadQueue::Drain();
    world_.reset();
    world_.emplace(1.0f / 30.0f);
  }

  // Frames paced against the wall clock, for waits that include a server's answer.
  bool RunUntilReal(const std::function<bool()>& condition, float seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      world().RunFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  std::string ActiveScene() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : "";
  }
  bool Showing(const std::string& path) const {
    engine::GameObject* go = world().Find(path);
    return go && engine::UI::IsShowing(*go);
  }
  static std::string PathOf(const engine::Component* c) { return c ? c->gameObject().path() : "<none>"; }
  static std::string PathOf(const engine::GameObject* go) { return go ? go->path() : "<none>"; }
  // Goes to `scene`, closing an interstitial on the way as a player does.
  bool ReachScene(const std::string& scene, float seconds) {
    return RunUntilReal(
        [&] {
          if (Showing("HouseAds/Interstitial/btnClose")) world().Tap("HouseAds/Interstitial/btnClose");
          return ActiveScene() == scene;
        },
        seconds);
  }
  // In the lobby with nothing over the menu: the loading screen gone, no advert up.
  bool LobbyReady() {
    return ReachScene("Lobby", 30.0f) && RunUntilReal(
                                            [&] {
                                              if (Showing("HouseAds/Interstitial/btnClose"))
                                                world().Tap("HouseAds/Interstitial/btnClose");
                                              return !Showing("HouseAds/Interstitial") &&
                                                     !game::GlobalUI::In(engine::World::Get().context())
                                                          ->parts()
                                                          .windowLoading->activeInHierarchy();
                                            },
                                            20.0f);
  }
  // Taps a text field and types `text` over what it held.
  void Type(const std::string& path, const std::string& text) {
    ASSERT_TRUE(world().Tap(path)) << path;
    auto* field = world().Find(path)->GetComponent<engine::InputField>();
    ASSERT_TRUE(field && field->isFocused()) << path;
    for (size_t i = field->text().size(); i > 0; --i) world().Key(engine::KeyCode::Backspace);
    engine::Input::QueueText(text);
    world().RunFrames(1);
    world().Key(engine::KeyCode::Return);
    EXPECT_EQ(field->text(), text) << path;
  }

 private:
  std::optional<engine::testing::TestWorld> world_;
};

}  // namespace e2etest
