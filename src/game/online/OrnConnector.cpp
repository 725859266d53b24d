#include "game/online/OrnConnector.h"

#include "engine/Context.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/OrnId.h"
#include "game/online/ServerConfig.h"

namespace game::online {

void OrnConnector::Awake() {
  if (ornId_) subscription_ = ornId_->ListenForSignIn([this](const std::string& uid) { OnSuccessLogin(uid); });
  if (parts_.btnConnect) parts_.btnConnect->onClick.AddListener([this] { OnButton(); });
  CheckConnected();
}

void OrnConnector::OnDestroy() {
  if (ornId_) ornId_->StopListening(subscription_);
}

void OrnConnector::OnButton() {
  // The email ID is checked by its own service and linked by the account server: both are needed.
  if (ServerConfig::EmailIdServer().empty() || ServerConfig::AccountServer().empty()) {
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate(kOfflineKey));
    return;
  }
  if (ornId_) ornId_->Initialize(1, ServerConfig::kVersionCode, Prefs::UUID());
}

void OrnConnector::OnSuccessLogin(const std::string& uid) {
  if (ornId_) ornId_->CloseWindow();
  OnlineUi::In(engine::World::Get().context())
      .ShowNetLoad(OnlineUi::In(engine::World::Get().context()).Translate("ui.please_wait"), true);
  engine::Ref<OrnConnector> self(this);
  connect_.Check(
      kPlatformId, uid, Prefs::UUID(),
      [self, uid](const ConnectCheckResponse& answer) {
        if (self) self->OnChecked(answer, uid);
      },
      [self] {
        if (self) self->OnCheckFailed();
      });
}

}  // namespace game::online
