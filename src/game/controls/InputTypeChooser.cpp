#include "game/controls/InputTypeChooser.h"

#include "engine/PlayerPrefs.h"

namespace game {

void InputTypeChooser::Reload() {
  std::string type = engine::PlayerPrefs::GetString(kKey, "arrow");
  if (_layouts.typeArrow) _layouts.typeArrow->SetActive(type == "arrow");
  if (_layouts.typeSteer) _layouts.typeSteer->SetActive(type == "steer");
  if (_layouts.typeAnalog) _layouts.typeAnalog->SetActive(type == "analog");
}

}  // namespace game
