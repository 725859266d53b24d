/*
 * Reads the stored layout name, "arrow" if none is stored, and activates the matching object while
 * deactivating the others.
 */
#include "game/controls/InputTypeChooser.h"

#include "engine/PlayerPrefs.h"

namespace game {

void InputTypeChooser::Reload() {
  std::string type = engine::PlayerPrefs::GetString(kKey, "arrow");
  if (typeArrow) typeArrow->SetActive(type == "arrow");
  if (typeSteer) typeSteer->SetActive(type == "steer");
  if (typeAnalog) typeAnalog->SetActive(type == "analog");
}

}  // namespace game
