#include "game/online/Register.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "game/data/FileFailure.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/RecordCheck.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRecords.h"
#include "game/online/ServerRequest.h"

namespace game::online {

void Register::DoRegister(const GameData& data, std::function<void(int)> onSuccess, std::function<void()> onFailure,
                          std::function<void(int)> onRefused) const {
  if (data.user.uuid == Prefs::kNoUUID || Prefs::UUID() == Prefs::kNoUUID) {
    // The server's copy would be saved under the placeholder; the next start registers properly.
    engine::Log::Warning("Register: no identifier yet; not registering");
    engine::MainThreadQueue::Post([onFailure] {
      if (onFailure) onFailure();
    });
    return;
  }
  RegisterBody body{ServerConfig::kVersionCode, ServerConfig::kPlatformId, data};
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/register",
                                     RecordJson::Write(body), false, std::chrono::seconds(10));
  ServerRequest::Send(
      std::move(request),
      [onSuccess, onRefused](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<RegisterResponse>(response.body);
        if (answer.result != 200 && answer.result != 201) {
          if (onRefused) onRefused(answer.result);
          return;
        }
        RecordCheck::RequireReplacement("registration answer", answer.gameData, answer.token);
        if (!Files::SecureSave(kSaveFile, answer.gameData, Prefs::UUID()))
          throw FormatFailure("registration record could not be saved");
        Prefs::SetAccessToken(answer.token);
        if (onSuccess) onSuccess(answer.result);
      },
      [onFailure](const std::string&) {
        if (onFailure) onFailure();
      });
}

void Register::UpdateUsername(const std::string& username) const {
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/update/username", username, true);
  // With an empty answer action, a 2xx status is enough.
  ServerRequest::Send(std::move(request), {}, [](const std::string& message) {
    engine::Log::Warning("update username failed: " + message);
  });
}

}  // namespace game::online
