/*
 * Opens the web sign-in page and later asks the server what came of it. Two flags mark the pending
 * check: btnClicked_ lasts for this run and is picked up when focus returns, while the one in
 * Prefs outlives a restart and is picked up in Awake. Whichever path comes first clears both, so
 * the other does not repeat the check.
 */
#include "game/online/GoogleConnector.h"

#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/ServerConfig.h"

namespace game::online {

void GoogleConnector::Awake() {
  if (parts_.btnConnect) parts_.btnConnect->onClick.AddListener([this] { OnButton(); });
  CheckConnected();
  if (Prefs::NeeGoogleCheck()) {
    Prefs::SetNeeGoogleCheck(false);
    btnClicked_ = false;
    RunCheck();
  }
}

void GoogleConnector::OnButton() {
  // Without the servers the sign-in page cannot open and nothing could be checked after it.
  if (ServerConfig::SigninSite().empty() || ServerConfig::AccountServer().empty()) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate(kOfflineKey));
    return;
  }
  // Both flags are set before the browser opens, as the game may lose focus or be closed right
  // after.
  btnClicked_ = true;
  Prefs::SetNeeGoogleCheck(true);
  engine::Application::OpenURL(ServerConfig::SigninSite() + "/connect/v3_2/google?u=" + Prefs::UUID());
}

void GoogleConnector::OnApplicationFocus(bool focused) {
  if (!focused || !btnClicked_) return;
  btnClicked_ = false;
  Prefs::SetNeeGoogleCheck(false);
  RunCheck();
}

void GoogleConnector::RunCheck() {
  OnlineUi::In(engine::World::Get().context())
      .ShowNetLoad(OnlineUi::In(engine::World::Get().context()).Translate("ui.please_wait"), true);
  engine::Ref<GoogleConnector> self(this);
  connect_.CheckTemp(
      kPlatformId, Prefs::UUID(),
      [self](const ConnectCheckResponse& answer) {
        if (self) self->OnChecked(answer, answer.platform_uid);
      },
      [self] {
        if (self) self->OnCheckFailed();
      });
}

// Without this override, a result other than 200 or 201 would just make the waiting notice vanish.
void GoogleConnector::OtherResult() {
  OnlineUi::In(engine::World::Get().context())
      .ShowToast(OnlineUi::In(engine::World::Get().context()).Translate("net.error_later"));
}

}  // namespace game::online
