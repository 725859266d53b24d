/*
 * Sends the account-link requests and hands a check's outcome to the caller's callbacks. Check and
 * CheckTemp differ in path and in whether they carry a social id; both go through Send, which
 * parses the answer and verifies a restore offer before it calls onSuccess. Merge posts on its own
 * and only logs a failure, so its caller learns nothing of the outcome.
 */
#include "game/online/Connect.h"

#include "engine/Log.h"
#include "game/data/FileFailure.h"
#include "game/online/RecordCheck.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"

namespace game::online {

void Connect::Check(int socialPlatformId, const std::string& socialUid, const std::string& uuid, OnChecked onSuccess,
                    std::function<void()> onFailure) const {
  Send("/v3_22/account/connect/check", ConnectCheckBody{socialPlatformId, socialUid, uuid}, std::move(onSuccess),
       std::move(onFailure));
}

void Connect::CheckTemp(int socialPlatformId, const std::string& uuid, OnChecked onSuccess,
                        std::function<void()> onFailure) const {
  Send("/v3_22/account/connect/check_temp", ConnectCheckBody{socialPlatformId, "", uuid}, std::move(onSuccess),
       std::move(onFailure));
}

void Connect::Merge(int socialPlatformId, const std::string& socialUid) const {
  ConnectMergeBody body{socialPlatformId, socialUid};
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/connect/merge",
                                     RecordJson::Write(body), true);
  ServerRequest::Send(std::move(request), {}, [](const std::string& message) {
    engine::Log::Warning("connect merge failed: " + message);
  });
}

void Connect::Send(const char* path, const ConnectCheckBody& body, OnChecked onSuccess,
                   std::function<void()> onFailure) const {
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), path, RecordJson::Write(body), true);
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        JsonIn json = ServerRequest::ParseAnswer(response.body);
        ConnectCheckResponse answer;
        RecordJson::FromJson(json, answer);
        // Only a 201 offers an account to switch to, so only a 201 has its links, record and token
        // checked. A failure thrown here leaves before onSuccess, so no caller is handed an offer
        // without links. Other results pass through unchanged, for the caller to sort by
        // answer.result.
        if (answer.result == 201) {
          auto links = json.find("linkInfo");
          if (links == json.end() || !links->is_object()) throw FormatFailure("restore offer without links");
          RecordCheck::RequireReplacement("restore offer", answer.gameData, answer.token);
        }
        if (onSuccess) onSuccess(answer);
      },
      [onFailure](const std::string&) {
        // The failure text is dropped: the caller learns only that the check failed.
        if (onFailure) onFailure();
      });
}

}  // namespace game::online
