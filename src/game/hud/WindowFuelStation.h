#pragma once
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveSession.h"
#include "game/gameplay/IFuelWindow.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

// The gameplay scene's fuel window, shared by every station: the player fills the tank at a fixed
// price, paid from the drive's money, and closes the window to drive on from the station's exit.
class WindowFuelStation : public engine::Component, public UsesDriveSession, public IFuelWindow {
 public:
  static constexpr float kPricePerLiter = 250;
  static constexpr float kFillRate = 0.5f;  // tank units per second of game time

  // The window's widgets, made by Create.
  struct Parts {
    engine::Ref<engine::GameObject> window;  // what Show and Hide switch
    engine::Ref<engine::Text> pricePerLiter;
    engine::Ref<engine::Text> fuelAdded;
    engine::Ref<engine::Text> moneySpent;
    engine::Ref<engine::Button> fill;
    engine::Ref<engine::Button> stop;
    engine::Ref<engine::Button> close;
  };

  // Builds the window's widgets under a canvas and the component on their root; the window
  // starts closed.
  static WindowFuelStation& Create(engine::Transform& canvas);
  // Before Awake.
  void Bind(Parts parts) { parts_ = std::move(parts); }
  const Parts& parts() const { return parts_; }
  // Whether the pump runs, and the fuel it has let in since it was started.
  bool fueling() const { return fueling_; }
  float fuelAdded() const { return fuelAdded_; }
  // Where Close puts the minibus: the exit of the station it stopped at.
  engine::GameObject* respawnPoint() const { return respawnPoint_.get(); }

  void SetRespawnPoint(engine::GameObject* t) override;
  void Show() override;
  void Hide() override;
  void StartFueling();
  void StopFueling();
  void AddFuel(float fuel);
  // What the close button does: put the minibus at the station's exit and start it.
  void Close();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static void SetShown(const engine::Ref<engine::Button>& button, bool shown);

  Parts parts_;
  bool fueling_ = false;
  float fuelAdded_ = 0;
  engine::Ref<engine::GameObject> respawnPoint_;
};

}  // namespace game
