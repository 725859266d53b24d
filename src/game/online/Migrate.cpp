/*
 * Wraps the converted save with platform, version and UUID, posts it as JSON and hands back the
 * parsed answer. The answer is passed on whatever its result says, so the caller decides whether
 * it counts as accepted. The callbacks are copied into the request's lambdas and `this` is not
 * captured, so a temporary Migrate is enough.
 */
#include "game/online/Migrate.h"

#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace game::online {

void Migrate::Post(const std::string& uuid, const GameData& data, std::function<void(const MigrateResponse&)> onSuccess,
                   std::function<void(const std::string&)> onFailure) const {
  MigratePostBody body{ServerConfig::kPlatformId, ServerConfig::kVersionCode, uuid, data};
  auto request =
      ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/migrate", RecordJson::Write(body), false);
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<MigrateResponse>(response.body);
        if (onSuccess) onSuccess(answer);
      },
      [onFailure](const std::string& message) {
        if (onFailure) onFailure(message);
      });
}

}  // namespace game::online
