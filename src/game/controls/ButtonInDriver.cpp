#include "game/controls/ButtonInDriver.h"

#include "game/data/Pool.h"
#include "game/gameplay/GameManager.h"

namespace game {

void ButtonInDriver::Awake() {
  _btn = GetComponent<engine::Button>();
  if (!_btn) return;
  _btn->onClick.AddListener([this] {
    if (gameManager()) gameManager()->EnterDriver();
    if (_buttonOUT) _buttonOUT->SetActive(true);
    gameObject().SetActive(false);
  });
}

}  // namespace game
