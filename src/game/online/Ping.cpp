/*
 * Asks the account server for a flat JSON object and copies its members one by one into the
 * preferences, under the same keys. The work is done inside the answer handler given to
 * ServerRequest::Send, so a throw there ends in `onFailure`.
 */
#include "game/online/Ping.h"

#include <chrono>

#include "game/data/FileFailure.h"
#include "game/data/Prefs.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace game::online {

void Ping::Get(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailure) const {
  auto request = ServerRequest::Get(ServerConfig::AccountServer(), "/v3_22/ping?v=" + std::to_string(versionCode_),
                                    std::chrono::seconds(10));
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        // Another 2xx status, such as 204, stores nothing and still counts as success.
        if (response.status == 200) {
          JsonIn json = ServerRequest::ParseAnswer(response.body);
          for (const auto& [key, value] : json.items()) {
            // Members stored before the offending one stay stored.
            if (!value.is_string()) throw FormatFailure("ping member '" + key + "' is not a text");
            if (!Prefs::SetCustomPref(key, value.get<std::string>()))
              throw FormatFailure("ping member '" + key + "' was not stored");
          }
        }
        if (onSuccess) onSuccess();
      },
      [onFailure](const std::string& message) {
        if (onFailure) onFailure(message);
      });
}

}  // namespace game::online
