#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What a fuel station opens when the minibus drives in. The gameplay scene's fuel window
// implements it; the stations only need this.
class IFuelWindow {
 public:
  virtual ~IFuelWindow() = default;
  // Where the minibus is put when the window is closed.
  virtual void SetRespawnPoint(engine::GameObject* point) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace game
