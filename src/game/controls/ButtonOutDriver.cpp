/*
 * Each click asks the game manager, if there is one, to ExitDriver, then swaps this button for
 * buttonIN_.
 */
#include "game/controls/ButtonOutDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonOutDriver::Awake() {
  btn_ = GetComponent<engine::Button>();
  if (!btn_) return;
  btn_->onClick.AddListener([this] {
    if (gameManager()) gameManager()->ExitDriver();
    if (buttonIN_) buttonIN_->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
