/*
 * Keeps the encrypted inbox file in step with the server. Constructing the object loads the file,
 * or writes an empty one, and Get posts the request; its success callback reads the file again,
 * merges the unseen messages, saves the result and then signals OnlineState. The object's own
 * inboxData_ keeps what was loaded at construction and is not updated by a fetch.
 */
#include "game/online/inbox/Inbox.h"

#include "engine/Context.h"
#include "engine/World.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/data/FileFailure.h"
#include "game/data/OnlineState.h"
#include "game/data/save/Files.h"
#include "game/data/save/Prefs.h"
#include "game/online/OnlineUi.h"
#include "game/online/ServerConfig.h"
#include "game/online/ServerRecords.h"
#include "game/online/ServerRequest.h"

namespace game::online {

InboxData Inbox::LoadOrCreate() {
  if (Files::CheckExists(kInboxFile)) {
    try {
      if (auto loaded = Files::SecureLoad<InboxData>(kInboxFile, Prefs::UUID())) return *loaded;
    } catch (const CipherFailure& e) {
      engine::Log::Warning(std::string("inbox file recreated: ") + e.what());
    }
  }
  // Also reached when SecureLoad returns nothing; saving at once leaves a file written under the
  // current UUID for the next load.
  InboxData empty;
  Files::SecureSave(kInboxFile, empty, Prefs::UUID());
  return empty;
}

Inbox::Inbox() : inboxData_(LoadOrCreate()) {}

// The check runs against `into` as it grows, so an id repeated within the answer is added once.
// With X present, an answer of A, B gives B, A, X.
int Inbox::Merge(InboxData& into, const std::vector<InboxItemData>& answer) {
  int inserted = 0;
  for (const InboxItemData& message : answer) {
    bool known = std::any_of(into.inboxes.begin(), into.inboxes.end(),
                             [&](const InboxItemData& m) { return m.id == message.id; });
    if (known) continue;
    into.inboxes.insert(into.inboxes.begin(), message);
    ++inserted;
  }
  return inserted;
}

void Inbox::Get() {
  auto request = ServerRequest::Post(ServerConfig::AccountServer(), "/v3_22/account/inbox", "", true);
  request.contentType.clear();
  OnlineUi::In(engine::World::Get().context()).ShowSmallNetLoad();
  // A copy goes into the callback instead of `this`, because InboxHandler calls Get on a
  // temporary.
  InboxData loaded = inboxData_;
  ServerRequest::Send(
      std::move(request),
      [loaded](const platform::HttpResponse& response) {
        auto answer = ServerRequest::ReadAnswer<InboxResponse>(response.body);
        if (answer.result != 200 || answer.inboxes.empty()) return;
        // The window may have marked messages read while the call was out; merge into the file
        // as it is now so those marks survive.
        InboxData current = loaded;
        try {
          if (auto onDisk = Files::SecureLoad<InboxData>(kInboxFile, Prefs::UUID())) current = *onDisk;
        } catch (const FileFailure&) {
        }
        // Nothing new means no write and no signal.
        if (Merge(current, answer.inboxes) == 0) return;
        Files::SecureSave(kInboxFile, current, Prefs::UUID());
        OnlineState::In(engine::World::Get().context()).MessagesChanged();
      },
      [](const std::string& message) {
        engine::Log::Info("inbox: " + message);
      },
      [] { OnlineUi::In(engine::World::Get().context()).HideSmallNetLoad(); });
}

}  // namespace game::online
