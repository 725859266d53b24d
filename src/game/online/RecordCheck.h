#pragma once
#include <optional>
#include <string>

#include "game/data/save/GameData.h"

namespace game::online {

// Whether a record from the server may become the player's saved progress. It must be whole (a
// user with its uuid and at least one inventory id) and hold numbers the game can live with:
// balances and experience finite, not negative and below kMaxAmount, an avatar number the
// profile can show, and an openLevel naming a career route of the catalog. A record that breaks
// any of these is refused whole, never patched: a server that sends one is broken, and guessing
// the player's real progress from it would be worse than keeping the local copy. Inventory ids
// the catalog does not know are not checked: a newer catalog may know them, and nothing lists
// the inventory itself, so they stay unseen until then.
class RecordCheck {
 public:
  // Far beyond anything drives, gifts or codes pay out; near float's top a few more sums would
  // turn a balance into infinity.
  static constexpr float kMaxAmount = 1e12f;
  // The profile draws one picture for every avatar number; larger numbers were never given out.
  static constexpr int kMaxAvatar = 99;
  // Route ids from this one up are not career routes (100 is roam).
  static constexpr int kFirstNonCareerRoute = 100;

  // Why `data` is refused, for the log; nothing when it may be taken.
  static std::optional<std::string> Problem(const GameData& data);
  static bool Acceptable(const GameData& data) { return !Problem(data); }
  // An amount of money or coins a reward (gift, code, inbox message) may add: finite, not
  // negative and not beyond kMaxAmount. Anything else is a server fault and grants nothing.
  static bool GrantableAmount(float amount);
  // A token is sent back in a header line, so one holding a line break (or nothing) cannot be used.
  static bool UsableToken(const std::string& token);
  // For answers that replace the save: logs why and throws FormatFailure (the call's failure
  // action then runs) unless both the record and the token may be taken. `what` names the answer.
  static void RequireReplacement(const std::string& what, const GameData& data, const std::string& token);
};

}  // namespace game::online
