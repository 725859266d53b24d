#include "game/controls/ButtonOutDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonOutDriver::Awake() {
  btn = GetComponent<engine::Button>();
  if (!btn) return;
  btn->onClick.AddListener([this] {
    if (gameManager()) gameManager()->ExitDriver();
    if (buttonIN) buttonIN->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
