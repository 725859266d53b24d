#include "game/controls/ButtonInDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonInDriver::Awake() {
  btn = GetComponent<engine::Button>();
  if (!btn) return;
  btn->onClick.AddListener([this] {
    if (gameManager()) gameManager()->EnterDriver();
    if (buttonOUT) buttonOUT->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
