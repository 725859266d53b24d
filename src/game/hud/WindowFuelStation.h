#pragma once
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

  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::Text> textPricePerliter;
  engine::Ref<engine::Text> textFuelAdded;
  engine::Ref<engine::Text> textMoneySpent;
  engine::Ref<engine::Button> btnFill;
  engine::Ref<engine::Button> btnStop;
  engine::Ref<engine::Button> btnClose;
  bool isFueling = false;
  float fuelAdded = 0;
  engine::Ref<engine::GameObject> respawnPoint;

  // Builds the window's widgets under a canvas and the component on their root; the window
  // starts closed.
  static WindowFuelStation& Create(engine::Transform& canvas);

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
};

}  // namespace game
