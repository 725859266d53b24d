#include "game/online/Sync.h"

#include "engine/Context.h"

#include <memory>

#include "engine/Log.h"
#include "engine/World.h"
#include "game/data/FileFailure.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/PlayerSave.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/RecordCheck.h"
#include "game/online/Register.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRecords.h"
#include "game/online/ServerRequest.h"

namespace game::online {

void Sync::DoSync(const GameData& data, std::function<void()> onSuccess, std::function<void()> onFailure) const {
  Send(data, false, std::move(onSuccess), std::move(onFailure));
}

void Sync::AskForCopy(std::function<void()> onSuccess, std::function<void()> onFailure) const {
  // Only whose record it is: nothing of the stand-in goes up, and the server can only answer with
  // its own copy (or keep what it has).
  GameData nothing;
  nothing.user.uuid = Prefs::UUID();
  Send(nothing, true, std::move(onSuccess), std::move(onFailure));
}

void Sync::Send(const GameData& data, bool askingForCopy, std::function<void()> onSuccess,
                std::function<void()> onFailure) const {
  OnlineUi::In(engine::World::Get().context()).ShowSmallNetLoad();
  SyncBody body{data.user.uuid, ServerConfig::kVersionCode, ServerConfig::kPlatformId, data};
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/sync", RecordJson::Write(body), true);
  ServerRequest::Send(
      std::move(request),
      [onSuccess, askingForCopy](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<SyncResponse>(response.body);
        if (answer.result != 200) {
          RecordCheck::RequireReplacement("sync answer", answer.gameData, answer.token);
          // The file first: if it cannot be written, memory and token stay as they were too. The
          // save stays keyed with this installation's identifier whatever uuid the server's record
          // carries; only restoring a linked account changes the identifier.
          if (!Files::SecureSave(Register::kSaveFile, answer.gameData, Prefs::UUID()))
            throw FormatFailure("synced record could not be saved");
          engine::World::Get().context().Get<PlayerSave>().Replace(std::make_shared<GameData>(std::move(answer.gameData)));
          Prefs::SetAccessToken(answer.token);
          OnlineState::In(engine::World::Get().context()).ProfileChanged();
        } else if (askingForCopy) {
          engine::Log::Warning("sync: the server had no copy of this account to give; this device's record goes up "
                               "from the next sync");
        }
        if (askingForCopy) Prefs::SetNeedServerCopy(false);
        if (onSuccess) onSuccess();
      },
      [onFailure](const std::string&) {
        if (onFailure) onFailure();
      },
      [] { OnlineUi::In(engine::World::Get().context()).HideSmallNetLoad(); });
}

}  // namespace game::online
