#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DriveSession.h"

namespace game {

// The failure window: why the drive ended (out of fuel, wrecked, target missed) and, for fuel and
// damage, the offer to go on after a rewarded advert with half a tank or half the condition back.
// A missed target cannot be continued. Restart reloads the drive; exit goes back to the lobby.
class CanvasFailed : public engine::Component, public UsesDriveSession {
 public:
  engine::Ref<engine::GameObject> window;
  std::string spFailedFuel = "icon_fuel";
  std::string spFailedDamage = "icon_health";
  std::string spFailedTarget = "icon_money";
  engine::Ref<engine::Text> textMessage;
  engine::Ref<engine::Image> iconFail;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnContinueAds;
  engine::Ref<engine::Button> btnRestart;

  void Show(int cause);
  void Hide();
  void ShowAdsFuel();
  void ShowAdsDamage();

 protected:
  void Awake() override;

 private:
  void Continue(bool fuel);
};

}  // namespace game
