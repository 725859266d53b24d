#include "game/online/RecordCheck.h"

#include "engine/Context.h"
#include "engine/World.h"

#include <cmath>

#include "engine/Log.h"
#include "game/data/FileFailure.h"
#include "game/data/catalog/Database.h"

namespace game::online {
namespace {

bool AmountOk(float value) { return std::isfinite(value) && value >= 0.0f && value <= RecordCheck::kMaxAmount; }

bool IsCareerRoute(int id) {
  if (id < 1 || id >= RecordCheck::kFirstNonCareerRoute) return false;
  // Without a catalog (tools, early start-up) the range above is all there is to go by.
  return !Database::In(engine::World::Get().context()) || Database::In(engine::World::Get().context())->routeById.ContainsKey(id);
}

}  // namespace

std::optional<std::string> RecordCheck::Problem(const GameData& data) {
  const UserV5& user = data.user;
  if (user.uuid.empty()) return "the record has no uuid";
  if (user.inventory.empty()) return "the record owns nothing";
  if (!AmountOk(user.money)) return "money out of range";
  if (!AmountOk(user.coin)) return "coin out of range";
  if (!AmountOk(user.exp)) return "exp out of range";
  if (user.avatar < 0 || user.avatar > kMaxAvatar) return "avatar out of range";
  if (!IsCareerRoute(user.openLevel)) return "openLevel names no career route";
  return std::nullopt;
}

bool RecordCheck::GrantableAmount(float amount) { return AmountOk(amount); }

bool RecordCheck::UsableToken(const std::string& token) {
  return !token.empty() && token.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

void RecordCheck::RequireReplacement(const std::string& what, const GameData& data, const std::string& token) {
  std::optional<std::string> problem = Problem(data);
  if (!problem && !UsableToken(token)) problem = "no usable token";
  if (!problem) return;
  // The reason only: the answer itself may hold the token.
  engine::Log::Warning(what + " refused, nothing replaced: " + *problem);
  throw FormatFailure(what + " refused: " + *problem);
}

}  // namespace game::online
