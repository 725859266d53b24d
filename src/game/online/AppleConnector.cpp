/*
 * Hides the link button and its indicator at wake-up by scaling them to zero, and passes a
 * finished sign-in on to the shared link check. With Supported() returning false, InitApple and
 * DoLoginApple end in a log line.
 */
#include "game/online/AppleConnector.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/save/Prefs.h"

namespace game::online {

void AppleConnector::Awake() {
  if (parts_.btnConnect) parts_.btnConnect->gameObject().transform().SetLocalScale(glm::vec3(0.0f));
  if (parts_.connectedIndicator) parts_.connectedIndicator->transform().SetLocalScale(glm::vec3(0.0f));
}

void AppleConnector::InitApple() {
  if (!Supported()) engine::Log::Info("Apple sign-in is not supported on this platform");
}

void AppleConnector::DoLoginApple() {
  if (!Supported()) {
    engine::Log::Error("Apple sign-in: not supported on this platform");
    return;
  }
}

void AppleConnector::OnSignedIn(const std::string& userId) {
  engine::PlayerPrefs::SetString("AppleUserId", userId);
  // The answer can arrive after this component is gone, so both callbacks test a Ref instead of
  // using a bare this.
  engine::Ref<AppleConnector> self(this);
  connect_.Check(
      kPlatformId, userId, Prefs::UUID(),
      [self, userId](const ConnectCheckResponse& answer) {
        if (self) self->OnChecked(answer, userId);
      },
      [self] {
        if (self) self->OnCheckFailed();
      });
}

}  // namespace game::online
