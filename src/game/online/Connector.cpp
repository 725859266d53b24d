/*
 * Handles the answer to a link check and the account switch that may follow. OnChecked stores the
 * link on a 200, opens a prompt on a 201 and leaves other results to OtherResult. The prompt leads
 * to Accept, which replaces the local save, token and links and then reports the other platforms'
 * links, or to Decline, which changes no data. The button and the indicator follow the links
 * stored in Prefs, so those must be set before CheckConnected runs.
 */
#include "game/online/Connector.h"

#include <utility>

#include "engine/Context.h"
#include "game/data/save/PlayerSave.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/Identifiers.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/Register.h"

namespace game::online {
namespace {
// Scaling to zero hides the object while leaving it active. A null object is accepted and skipped.
void SetScaleShown(engine::GameObject* go, bool shown) {
  if (go) go->transform().SetLocalScale(glm::vec3(shown ? 1.0f : 0.0f));
}
}  // namespace

void Connector::Bind(Parts parts) { parts_ = std::move(parts); }

void Connector::CheckConnected() {
  bool linked = Prefs::IsConnected(PlatformId());
  SetScaleShown(parts_.btnConnect ? &parts_.btnConnect->gameObject() : nullptr, !linked);
  SetScaleShown(parts_.connectedIndicator.get(), linked);
}

void Connector::OnChecked(const ConnectCheckResponse& answer, const std::string& uid) {
  if (answer.result == 201) {
    ShowConfirmReplace(answer.gameData, answer.token, answer.linkInfo);
  } else if (answer.result == 200) {
    Prefs::SetConnected(PlatformId(), uid);
    ShowConfirmSuccess();
  } else {
    OtherResult();
  }
  OnlineUi::In(context()).HideNetLoad();
}

void Connector::OnCheckFailed() { OnlineUi::In(context()).HideNetLoad(); }

void Connector::ShowConfirmSuccess() {
  OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("link.linked"));
  CheckConnected();
}

void Connector::ShowConfirmReplace(const GameData& gameData, const std::string& token, const LinkInfo& linkInfo) {
  // The prompt outlives the answer these references point into, so the record, token and links are
  // captured by copy, and the connector through a Ref.
  engine::Ref<Connector> self(this);
  OnlineUi::In(context()).ShowConnectPrompt(
      OnlineUi::In(context()).Translate(PromptKey()), gameData,
      [self, gameData, token, linkInfo] {
        if (self) self->Accept(gameData, token, linkInfo);
      },
      [self] {
        if (self) self->Decline();
      });
}

void Connector::Accept(const GameData& gameData, const std::string& token, const LinkInfo& linkInfo) {
  const std::string uuid = gameData.user.uuid;
  // Read before the new identifier is kept, because the failure path below needs the old one to
  // put back.
  const std::string previous = Prefs::UUID();
  // The account's identifier is stored before the file is keyed with it (a kill in between leaves
  // a key the next start knows); if the restored record cannot be written, this device stays as
  // it was.
  Identifiers::Keep(uuid);
  if (!Files::SecureSave(Register::kSaveFile, gameData, uuid)) {
    Identifiers::Keep(previous);
    OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("net.error_later"));
    return;
  }
  // The record in memory changes only once the file is written, so a failed write leaves both on
  // the previous account.
  context().Get<PlayerSave>().Replace(std::make_shared<GameData>(gameData));
  Prefs::SetAccessToken(token);
  OnlineState::In(context()).ProfileChanged();
  OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("link.restored"));
  // All three platforms are written, not just this connector's own, and before CheckConnected and
  // CheckMerge read them.
  Prefs::SetConnected(2, linkInfo.ggl);
  Prefs::SetConnected(3, linkInfo.orn);
  Prefs::SetConnected(4, linkInfo.apl);
  CheckConnected();
  CheckMerge();
}

void Connector::Decline() {
  OnlineUi::In(context()).ShowToast(OnlineUi::In(context()).Translate("link.cancelled"));
  CheckConnected();
}

void Connector::CheckMerge() {
  // Unlinked platforms are skipped: with the order {3, 4} and only 3 linked, a single merge goes
  // out.
  for (int platform : MergeOrder())
    if (Prefs::IsConnected(platform)) connect_.Merge(platform, Prefs::ConnectUid(platform));
}

}  // namespace game::online
