#include "game/online/Ping.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Log.h"
#include "game/data/save/Prefs.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace game::online {
namespace {

// A pushed setting as the text the preferences keep. Servers write numbers both as texts and as
// JSON numbers; a whole number becomes its decimal text. Nothing for values no setting can hold.
std::optional<std::string> MemberText(const JsonIn& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number_float()) {
    double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    char text[32];
    if (number == std::trunc(number) && std::fabs(number) < 9e15)
      std::snprintf(text, sizeof text, "%.0f", number);
    else
      std::snprintf(text, sizeof text, "%.17g", number);
    return std::string(text);
  }
  return std::nullopt;
}

// Stores each member; one the preferences refuse (the game's own keys, a clock that is no whole
// number) is skipped with a log line, so one bad setting cannot cost the others or the start.
void StoreMembers(const JsonIn& json) {
  for (const auto& [key, value] : json.items()) {
    std::optional<std::string> text = MemberText(value);
    if (!text) {
      engine::Log::Warning("ping: setting '" + key + "' skipped: its value is not a text or a number");
      continue;
    }
    if (!Prefs::SetCustomPref(key, *text)) engine::Log::Warning("ping: setting '" + key + "' refused and skipped");
  }
}

}  // namespace

void Ping::Get(std::function<void()> onSuccess, std::function<void(const std::string&)> onFailure) const {
  auto request = ServerRequest::Get(ServerConfig::AccountServer(), "/v3_22/ping?v=" + std::to_string(versionCode_),
                                    std::chrono::seconds(10));
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        if (response.status == 200) StoreMembers(ServerRequest::ParseAnswer(response.body));
        if (onSuccess) onSuccess();
      },
      [onFailure](const std::string& message) {
        if (onFailure) onFailure(message);
      });
}

}  // namespace game::online
