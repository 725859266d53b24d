/*
 * Activates the layout root that matches the stored control type and deactivates the others; a
 * setting changed after Awake shows only at the next Reload.
 */
#include "game/controls/InputTypeChooser.h"

#include "engine/PlayerPrefs.h"

namespace game {

void InputTypeChooser::Reload() {
  std::string type = engine::PlayerPrefs::GetString(kKey, "arrow");
  if (layouts_.typeArrow) layouts_.typeArrow->SetActive(type == "arrow");
  if (layouts_.typeSteer) layouts_.typeSteer->SetActive(type == "steer");
  if (layouts_.typeAnalog) layouts_.typeAnalog->SetActive(type == "analog");
}

}  // namespace game
