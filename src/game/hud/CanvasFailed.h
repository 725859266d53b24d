#pragma once
#include <string>
#include <utility>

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
  // The icons of the three causes.
  struct Def {
    std::string fuelIcon = "icon_fuel";
    std::string damageIcon = "icon_health";
    std::string targetIcon = "icon_money";
  };
  // The window's pieces, made by GameplayHud::Build; `window` is what Show and Hide switch.
  struct Parts {
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> exit;
    engine::Ref<engine::Button> continueAd;
    engine::Ref<engine::Button> restart;
  };

  explicit CanvasFailed(Parts parts) : CanvasFailed(std::move(parts), Def{}) {}
  CanvasFailed(Parts parts, Def def) : parts_(std::move(parts)), def_(std::move(def)) {}
  const Parts& parts() const { return parts_; }
  // Whether the window is up.
  bool showing() const { return parts_.window && parts_.window->activeInHierarchy(); }

  void Show(int cause);
  void Hide();
  void ShowAdsFuel();
  void ShowAdsDamage();

 protected:
  void Awake() override;

 private:
  void Continue(bool fuel);

  Parts parts_;
  Def def_;
};

}  // namespace game
