#pragma once
#include "engine/Context.h"

namespace game {

// What the screens learn from the server between scenes: whether the start-up reached it, and
// whether the profile or the inbox changed behind the shown screen and must be drawn again. One
// per world, held by its context; nothing here is saved.
class OnlineState {
 public:
  static OnlineState& In(engine::Context& ctx) { return ctx.Get<OnlineState>(); }

  bool online() const { return online_; }
  void MarkOnline() { online_ = true; }

  bool profileChanged() const { return profileChanged_; }
  void ProfileChanged() { profileChanged_ = true; }
  // Whether the profile changed since the last call; the change counts once.
  bool TakeProfileChange() { return Take(profileChanged_); }

  bool messagesChanged() const { return messagesChanged_; }
  void MessagesChanged() { messagesChanged_ = true; }
  bool TakeMessagesChange() { return Take(messagesChanged_); }

 private:
  static bool Take(bool& flag) {
    const bool was = flag;
    flag = false;
    return was;
  }

  bool online_ = false;
  bool profileChanged_ = false;
  bool messagesChanged_ = false;
};

}  // namespace game
