#pragma once
#include <string>

#include "engine/Component.h"
#include "game/data/save/GameData.h"

namespace game::online {

// The controller of the start-up scene: language, screen, the ping, and then what this
// installation is — a returning player, one of the earlier version to migrate, or a new one to
// create and register — before it moves on to the username scene or the lobby. Start-up always
// moves on: where the server leaves it stuck, the player gets a retry and, with a local save,
// the way into the lobby offline.
class Launcher : public engine::Component {
 public:
  static constexpr const char* kLegacyUserFile = "27fe900d3d2e230ea0dc055c1699c417";
  static constexpr const char* kLegacyLiveryFile = "9d1951af2e84fdaa1dc7cf25b9e97c0d";
  static constexpr float kSceneDelay = 3.0f;

  void OnOnline();
  void OnOffline(const std::string& failure);
  void RegisterUser();
  void DoMigrateAndroid();
  void ContinueLogin(bool setUsername);
  void GotoLogin();
  void GotoLobby();

  bool decided() const { return decided_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Decide();
  void SendRegistration(const GameData& data);
  void MigrationFailed(const std::string& reason);
  void SkipMigration();

  bool decided_ = false;
};

}  // namespace game::online
