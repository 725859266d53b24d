/*
 * Runs the start-up sequence: the language in Awake, a ping in Start, then Decide whether or not
 * the ping succeeded. Decide goes by what is on disk: an existing save leads to the lobby, an old
 * user file to migration, and neither to a new player's registration. These paths end in
 * ContinueLogin, which loads the next scene after a delay, or in a popup whose buttons retry or
 * lead around the failed step. Server callbacks hold the launcher through a Ref and do nothing
 * once it is gone.
 */
#include "game/online/Launcher.h"

#include "engine/Context.h"
#include "engine/World.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "game/data/FileFailure.h"
#include "game/data/Game.h"
#include "game/data/Gen.h"
#include "game/data/OnlineState.h"
#include "game/data/Pool.h"
#include "game/data/catalog/Database.h"
#include "game/data/save/Files.h"
#include "game/data/save/Identifiers.h"
#include "game/data/save/Prefs.h"
#include "game/data/save/User.h"
#include "game/data/save/UserV5.h"
#include "game/online/Migrate.h"
#include "game/online/OnlineUi.h"
#include "game/online/Ping.h"
#include "game/online/RecordCheck.h"
#include "game/online/Register.h"
#include "game/online/ServerConfig.h"

namespace game::online {
namespace {

constexpr const char* kRegisterRefusedKey = "startup.register_refused";
constexpr const char* kMigrateFailedKey = "startup.migrate_failed";
constexpr const char* kSkipMigrationKey = "startup.skip";

// Without a catalog, or without vehicle 1 in it, this logs an error and returns an empty Car, so
// creating the player can still go on. The fallback is static because a reference to it is
// returned.
const Car& FirstCar() {
  static const Car none{};
  if (Database::In(engine::World::Get().context())) {
    if (const Car* car = Database::In(engine::World::Get().context())->carById.Find(1)) return *car;
  }
  Pool::LogError("Launcher:" + std::to_string(__LINE__) + " - vehicle 1 is not in the catalog");
  return none;
}

}  // namespace

// The language is loaded here, ahead of Start, because Start already translates its first notice.
void Launcher::Awake() {
  std::string lang = engine::PlayerPrefs::GetString("lang", "id");
  OnlineUi::In(context()).LoadLanguage(lang);
}

void Launcher::Start() {
  engine::Application::SetKeepScreenAwake(true);
  Prefs::SetVersionCode(ServerConfig::kVersionCode);
  OnlineUi::In(context()).ShowNetLoad(OnlineUi::In(context()).Translate("ui.connecting"), false);
  engine::Ref<Launcher> self(this);
  Ping(ServerConfig::kVersionCode)
      .Get(
          [self] {
            if (self) self->OnOnline();
          },
          [self](const std::string& failure) {
            if (self) self->OnOffline(failure);
          });
}

void Launcher::OnOnline() {
  // Only an answered ping moves the last-online time; OnOffline leaves it as it was.
  Prefs::SetLastOnline(Game::CurrentUnixTime());
  OnlineUi::In(context()).HideNetLoad();
  OnlineState::In(context()).MarkOnline();
  Decide();
}

void Launcher::OnOffline(const std::string& failure) {
  OnlineUi::In(context()).HideNetLoad();
  Decide();
  engine::Log::Info("OFFLINE: " + failure);
}

void Launcher::Decide() {
  // The ping ends in exactly one of its actions, but a decision must never run twice.
  if (decided_) return;
  // Never cleared again. The popups' retries are not blocked by it, since they call
  // SendRegistration or DoMigrateAndroid directly.
  decided_ = true;
  // Any trace of a save (a damaged file, a backup) is a returning player, never a new record.
  if (Files::HasSaved(Register::kSaveFile)) {
    // The save is not opened here: its presence alone is enough to go on to the lobby.
    ContinueLogin(false);
  } else if (Files::CheckExists(kLegacyUserFile)) {
    DoMigrateAndroid();
  } else {
    RegisterUser();
  }
}

// True comes only from a registration answered with 200. Returning, migrated and offline players
// go straight to the lobby.
void Launcher::ContinueLogin(bool setUsername) {
  if (setUsername) {
    Invoke("GotoLogin", kSceneDelay, [this] { GotoLogin(); });
  } else {
    Invoke("GotoLobby", kSceneDelay, [this] { GotoLobby(); });
  }
}

void Launcher::GotoLogin() { engine::SceneManager::LoadSceneAsync("Login"); }
void Launcher::GotoLobby() { engine::SceneManager::LoadSceneAsync("Lobby"); }

void Launcher::RegisterUser() {
  std::string identifier = Gen::UUID(false);
  GameData data;
  // The generated user name is provisional: after a 200 the Login scene puts it in its input field
  // for the player to change.
  data.user = UserV5::New(identifier, Gen::Tag(0, 9, 0, 9, 0, 9, 0, 9), Gen::Username("u", 1000, 99999), FirstCar());
  // Stored for good before the save is keyed with it: a kill in between leaves a known key.
  Identifiers::Keep(identifier);
  // A failed write does not stop the start-up: registration continues with the record in memory,
  // and the refusal popup checks for the file before it offers to play offline.
  if (!Files::SecureSave(Register::kSaveFile, data, identifier))
    Pool::LogError("Launcher:" + std::to_string(__LINE__) + " - the new save could not be written");
  SendRegistration(data);
}

// Takes the finished record as a parameter so that a retry sends the same identifier, tag and name
// again; going back through RegisterUser would create another player. An accepted or a failed
// request moves on by itself, and only a refusal stops to ask.
void Launcher::SendRegistration(const GameData& data) {
  engine::Ref<Launcher> self(this);
  Register().DoRegister(
      data,
      [self](int result) {
        if (!self) return;
        self->ContinueLogin(result == 200);
        engine::Log::Info(result == 200 ? "registration succeeded (result 200): the player chooses a user name next"
                                        : "registration succeeded (result " + std::to_string(result) +
                                              "): the account exists already, on to the lobby");
        OnlineUi::In(engine::World::Get().context()).HideNetLoad();
      },
      [self](const std::string& message) {
        if (!self) return;
        self->ContinueLogin(false);
        engine::Log::Info("registration failed (" + message +
                          "): playing offline, the account is registered at a later sync");
        OnlineUi::In(engine::World::Get().context()).HideNetLoad();
      },
      [self, data](int result) {
        if (!self) return;
        engine::Log::Warning("registration refused with result " + std::to_string(result));
        OnlineUi::In(engine::World::Get().context()).HideNetLoad();
        // Stays empty when there is no save file, and ShowRetryPopup then offers the retry alone,
        // as there would be nothing to play with in the lobby.
        std::function<void()> offline;
        if (Files::CheckExists(Register::kSaveFile))
          offline = [self] {
            if (self) self->ContinueLogin(false);
          };
        OnlineUi::In(engine::World::Get().context())
            .ShowRetryPopup(
                OnlineUi::In(engine::World::Get().context()).Translate(kRegisterRefusedKey),
                [self, data] {
                  if (self) self->SendRegistration(data);
                },
                offline);
      });
}

// Converts the old files into a new record, saves it, then posts it to the server and saves it
// again with the id from the answer. Each attempt starts from the old files with a fresh
// identifier, so nothing of a failed attempt's record is reused.
void Launcher::DoMigrateAndroid() {
  std::string identifier = Gen::UUID(false);
  Identifiers::Keep(identifier);
  GameData data;
  try {
    auto old = Files::LoadData<User>(kLegacyUserFile);
    // An empty result is turned into a failure here, so that it ends in the same popup as a file
    // that does not read.
    if (!old) throw FormatFailure("the old player record is gone");
    UserV5& user = data.user;
    user.id = old->ID;
    user.avatar = old->Avatar;
    user.exp = old->Exp;
    user.hash = old->Hash;
    user.inventory = old->Inventory;
    user.money = old->Money;
    user.coin = old->Coin;
    user.tag = old->Tag;
    user.username = old->Username;
    user.uuid = identifier;
    // An old level of 0 becomes 1; other values are kept, so 4 stays 4.
    user.openLevel = old->OpenLevel == 0 ? 1 : old->OpenLevel;
    // Looks for the livery files ending in .1, .2 and .3 and skips absent ones, so a position in
    // the list does not give the car id. With files for cars 1 and 3 only, the list has two
    // entries and the second is car 3.
    for (int carId = 1; carId <= 3; ++carId) {
      std::string file = std::string(kLegacyLiveryFile) + "." + std::to_string(carId);
      if (!Files::CheckExists(file)) continue;
      auto livery = Files::LoadData<CustomData>(file);
      CustomDataV5 converted;
      converted.FromOld(carId, *livery);
      data.customDataList.cutomDatas.push_back(converted);
    }
  } catch (const FileFailure& e) {
    MigrationFailed(std::string("the old files do not read: ") + e.what());
    return;
  }
  if (!Files::SecureSave(Register::kSaveFile, data, identifier)) {
    MigrationFailed("the converted save could not be written");
    return;
  }
  engine::Ref<Launcher> self(this);
  Migrate().Post(
      identifier, data,
      [self, data](const MigrateResponse& answer) mutable {
        if (!self) return;
        // A token-less acceptance would leave the device unable to register later.
        if (answer.result <= 0 || !RecordCheck::UsableToken(answer.token)) {
          self->MigrationFailed("the server did not accept the migration (result " + std::to_string(answer.result) +
                                ", or no usable token)");
          return;
        }
        // The record is the callback's own copy, which mutable allows it to change. It takes the
        // id from the server and is written again before the token is stored, so a failed write
        // leaves no token from an abandoned migration.
        data.user.id = answer.uid;
        if (!Files::SecureSave(Register::kSaveFile, data, Prefs::UUID())) {
          self->MigrationFailed("the migrated save could not be written");
          return;
        }
        Prefs::SetAccessToken(answer.token);
        self->ContinueLogin(false);
      },
      [self](const std::string& message) {
        if (self) self->MigrationFailed(message);
      });
}

void Launcher::MigrationFailed(const std::string& reason) {
  // Without a save the next start finds only the old files and migrates again.
  Files::Delete(Register::kSaveFile);
  // Failures of reading, of either write and of the server all arrive here. The old files are left
  // alone, which is what lets the retry begin again from them.
  Pool::LogError("Launcher:" + std::to_string(__LINE__) + " - " + reason);
  engine::Ref<Launcher> self(this);
  // Old files that never read would make a retry fail for good: the player may skip the
  // migration instead and start afresh, with the old files left where they are.
  OnlineUi::In(context()).ShowRetryPopup(
      OnlineUi::In(context()).Translate(kMigrateFailedKey),
      [self] {
        if (self) self->DoMigrateAndroid();
      },
      [self] {
        if (self) self->SkipMigration();
      },
      OnlineUi::In(context()).Translate(kSkipMigrationKey));
}

void Launcher::SkipMigration() {
  Pool::LogError("Launcher:" + std::to_string(__LINE__) +
                 " - the migration was skipped; the old files stay as they are and a new player starts");
  // Once the new save is written, Decide finds it before it looks for the old user file, so the
  // next start does not bring the migration up again.
  RegisterUser();
}

}  // namespace game::online
