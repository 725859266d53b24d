#pragma once
#include <functional>
#include <string>

#include "game/data/save/GameData.h"

namespace game::online {

// Creates the server account of this installation and receives its access token, and sends the
// name the player chose. The server's record is written to the save file only; the copy in
// memory stays until the next load of the save.
class Register {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";

  // `onSuccess` gets 200 or 201 after the token and the server's record were stored. Any other
  // result stores nothing and goes to `onRefused` (when given). A 200/201 without a whole record
  // or a token is a failure, as is no answer.
  void DoRegister(const GameData& data, std::function<void(int)> onSuccess, std::function<void()> onFailure,
                  std::function<void(int)> onRefused = {}) const;

  // The body is the name itself. The answer is not read; a failure only reaches the engine log.
  void UpdateUsername(const std::string& username) const;
};

}  // namespace game::online
