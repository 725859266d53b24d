/*
 * Each click asks the game manager, if there is one, to EnterDriver, then swaps this button for
 * buttonOUT_.
 */
#include "game/controls/ButtonInDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonInDriver::Awake() {
  btn_ = GetComponent<engine::Button>();
  if (!btn_) return;
  btn_->onClick.AddListener([this] {
    if (gameManager()) gameManager()->EnterDriver();
    if (buttonOUT_) buttonOUT_->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
