#pragma once
#include "engine/Object.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game::online {
class AppleConnector;
class GoogleConnector;
class OrnConnector;
class OrnId;
}  // namespace game::online

namespace game::lobby {

// The profile dialog's account links: a row per platform (Google, email ID, Apple) with the
// platform's name, its connect button and the linked mark, and the email-ID sign-in window over
// the lobby. The connectors wake with the lobby, though the dialog stays hidden, so a Google
// check left pending by the last run starts with the lobby. Where Apple sign-in does not exist
// its row is not shown at all.
struct ProfileLinks {
  engine::Ref<online::GoogleConnector> google;
  engine::Ref<online::OrnConnector> email;
  engine::Ref<online::AppleConnector> apple;
  engine::Ref<online::OrnId> emailWindow;

  // Shows each row's linked state again (after a switch of account, say).
  void Refresh() const;

  // The rows under `panel` as "links/Google", "links/EmailId", "links/Apple" (each with
  // "btnConnect" and "connectedIndicator"), centred at `centreX`; the connectors on
  // "accountLinks" under `owner`, which must stay active while the dialog is hidden; the sign-in
  // window under `canvas` as "OrnId".
  static ProfileLinks Build(engine::Transform& panel, engine::Transform& owner, engine::Transform& canvas,
                            float centreX);
};

}  // namespace game::lobby
