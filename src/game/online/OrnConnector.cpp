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
  _subscription = OrnId::onSuccessLogin.AddListener([this](const std::string& uid) { OnSuccessLogin(uid); });
  if (btnConnect) btnConnect->onClick.AddListener([this] { OnButton(); });
  CheckConnected();
}

void OrnConnector::OnDestroy() { OrnId::onSuccessLogin.RemoveListener(_subscription); }

void OrnConnector::OnButton() {
  if (_ornId) _ornId->Initialize(1, ServerConfig::kVersionCode, Prefs::UUID());
}

void OrnConnector::OnSuccessLogin(const std::string& uid) {
  if (_ornId) _ornId->CloseWindow();
  OnlineUi::In(engine::World::Get().context()).ShowNetLoad("Mohon Tunggu...", true);
  engine::Ref<OrnConnector> self(this);
  _connect.Check(
      kPlatformId, uid, Prefs::UUID(),
      [self, uid](const ConnectCheckResponse& answer) {
        if (self) self->OnChecked(answer, uid);
      },
      [self] {
        if (self) self->OnCheckFailed();
      });
}

}  // namespace game::online
