/*
 * Turns each gift call into a JSON POST to the account server and passes the outcome to the
 * caller's callbacks. The methods themselves return nothing: a reply is parsed into a GiftResponse
 * in the success callback, while the failure callback shows a toast before it tells the caller. No
 * state is kept between calls.
 */
#include "game/lobby/Gift.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "game/data/RecordJson.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRequest.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"

namespace game::lobby {

using online::ServerConfig;
using online::ServerRequest;

void Gift::Daily(OnSuccess onSuccess, OnFailure onFailure) const {
  GiftBody body{ServerConfig::kPlatformId};
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), kDailyPath, RecordJson::Write(body), true);
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        GiftResponse answer = ServerRequest::ReadAnswer<GiftResponse>(response.body);
        if (onSuccess) onSuccess(answer);
      },
      [onFailure](const std::string&) {
        // The UI is looked up when the call fails; without one only the toast is skipped and
        // onFailure still runs.
        if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowToast(I18n::Fields[kDailyOfflineKey]);
        if (onFailure) onFailure();
      });
}

void Gift::Redeem(const std::string& code, OnSuccess onSuccess, OnFailure onFailure) const {
  if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowNetLoad(I18n::Fields["ui.loading"], false);
  RedeemBody body{code};
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), kRedeemPath, RecordJson::Write(body), true);
  ServerRequest::Send(
      std::move(request),
      [onSuccess](const platform::HttpResponse& response) {
        GiftResponse answer = ServerRequest::ReadAnswer<GiftResponse>(response.body);
        if (onSuccess) onSuccess(answer);
      },
      [onFailure](const std::string&) {
        if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->ShowToast(I18n::Fields[kRedeemOfflineKey]);
        if (onFailure) onFailure();
      },
      [] {
        // Hiding the overlay here, in the callback that takes no outcome, spares the success and
        // failure callbacks from each doing it.
        if (auto* ui = GlobalUI::In(engine::World::Get().context())) ui->HideNetLoad();
      });
}

}  // namespace game::lobby
