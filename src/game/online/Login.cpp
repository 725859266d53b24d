/*
 * Lets the player choose a user name and then moves on to the lobby. Start loads the save and
 * fills the input field; StartGame checks the length, writes the name to the save, sends it to the
 * server and leaves. Without a loaded save Start goes to the lobby at once and StartGame does
 * nothing.
 */
#include "game/online/Login.h"

#include <utility>

#include "engine/Context.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/data/FileFailure.h"
#include "game/data/Pool.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/Register.h"
#include "game/online/ServerConfig.h"

namespace game::online {

// Counts UTF-16 units without validating the text. For "aé", the bytes 61 and C3 count one each
// and A9 is skipped, giving 2; a single four-byte emoji also gives 2.
int Login::NameLength(const std::string& utf8) {
  int units = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    units += c >= 0xF0 ? 2 : 1;          // four-byte sequences lie outside the basic plane
  }
  return units;
}

void Login::Bind(Parts parts) { parts_ = std::move(parts); }

void Login::Start() {
  OnlineUi::In(context()).HideLoading();
  try {
    gameData_ = Files::SecureLoad<GameData>(Register::kSaveFile, Prefs::UUID());
  } catch (const FileFailure& e) {
    Pool::LogError("Login:" + std::to_string(__LINE__) + " - " + e.what());
  }
  if (!gameData_) {
    // Nothing to name: the lobby deals with a missing save.
    Pool::LogError("Login:" + std::to_string(__LINE__) + " - no save to name");
    engine::SceneManager::LoadSceneAsync("Lobby");
    return;
  }
  if (parts_.username) parts_.username->SetText(gameData_->user.username);
  if (parts_.btnStart) parts_.btnStart->onClick.AddListener([this] { StartGame(); });
  if (ServerConfig::Autopilot()) Invoke("StartGame", 0.5f, [this] { StartGame(); });
}

void Login::StartGame() {
  // The button and the autopilot timer can both get here; leaving_ stops a second run during the
  // two seconds before the scene changes.
  if (leaving_ || !gameData_) return;
  std::string name = parts_.username ? parts_.username->text() : gameData_->user.username;
  int length = NameLength(name);
  if (length < kMinLength) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("login.name_short"));
    return;
  }
  if (length > kMaxLength) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("login.name_long"));
    return;
  }
  gameData_->user.username = name;
  // On a failed write leaving_ is still false, so the player can press again.
  if (!Files::SecureSave(Register::kSaveFile, *gameData_, Prefs::UUID())) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("login.save_failed"));
    return;
  }
  leaving_ = true;
  // Sent only once the save holds the name. The move to the lobby runs on its own timer and does
  // not wait for an answer.
  Register().UpdateUsername(name);
  OnlineUi::In(context()).ShowLoading();
  Invoke("GotoLobby", 2.0f, [] { engine::SceneManager::LoadSceneAsync("Lobby"); });
}

}  // namespace game::online
