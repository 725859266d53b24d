#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/data/save/GameData.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace game::online {

// The username scene: a newly registered player keeps the proposed name or types another one,
// which is saved, sent to the server and followed by the lobby.
class Login : public engine::Component {
 public:
  static constexpr int kMinLength = 3;
  static constexpr int kMaxLength = 15;

  // The start screen's widgets, handed over once.
  struct Parts {
    engine::Ref<engine::InputField> username;
    engine::Ref<engine::Button> btnStart;
  };

  void Bind(Parts parts);
  const Parts& parts() const { return parts_; }

  void StartGame();
  // Length as the name's UTF-16 code units, the unit the name rules are written in.
  static int NameLength(const std::string& utf8);

 protected:
  void Start() override;

 private:
  Parts parts_;
  std::shared_ptr<GameData> gameData_;
  bool leaving_ = false;
};

}  // namespace game::online
