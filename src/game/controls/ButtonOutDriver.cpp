#include "game/controls/ButtonOutDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonOutDriver::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) return;
  _btn->onClick.AddListener([this] {
    if (gameManager()) gameManager()->ExitDriver();
    if (_buttonIN) _buttonIN->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
