#pragma once
#include <functional>
#include <string>

#include "game/data/save/GameData.h"
#include "game/online/ServerRecords.h"

namespace game::online {

// Hands a record converted from the earlier version's files to the server, which answers with
// the account's user id and token.
class Migrate {
 public:
  void Post(const std::string& uuid, const GameData& data, std::function<void(const MigrateResponse&)> onSuccess,
            std::function<void(const std::string&)> onFailure) const;
};

}  // namespace game::online
