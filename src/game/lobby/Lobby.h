#pragma once
#include <functional>
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class VehicleSpawner;
struct GameData;
}

namespace game::lobby {

class CanvasMainMenu;

// The lobby scene's controller. At creation it readies what the next drive reads: the loaded
// save, career mode on the player's open route, the current vehicle and the per-vehicle livery
// table. Then it puts the current vehicle in the showroom, repaints the menu once a second when
// another window changed something, hides the menu under open windows, watches the back key and
// starts the drive.
class Lobby : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";
  static constexpr float kHideLoadingDelay = 2.0f;
  // How long the autopilot looks at the menu before pressing start.
  static constexpr float kAutopilotStartDelay = 3.0f;
  // The full-screen advert shown before a drive.

  // The scene's menu and the showroom's spawner, bound once when the scene is built.
  struct Parts {
    engine::Ref<CanvasMainMenu> menu;
    engine::Ref<VehicleSpawner> spawner;
  };
  void Bind(Parts parts);

  void OnStartClicked();
  void HideLoading();
  void ReloadUI();
  // The back key on the menu: asks whether to quit, the keyboard's default on staying.
  void BackPressed();

  // Adds a default livery for each of the vehicles 1, 2 and 3 that has none, saving after each,
  // when the list holds two records or fewer. Every record stays unique per vehicle.
  static void AddDefaultLiveries(GameData& data);
  // A popup naming the content files that did not load, then `then` (at once when all loaded).
  static void ShowContentProblems(std::function<void()> then);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine UIReloader();
  // With --autopilot: after a short look at the menu, press start and close the interstitial
  // the way a player does, through its close button once it shows.
  engine::Routine AutoStart();
  void LoadSave();
  // Hides the menu and the banner while a lobby window is open, and brings them back after.
  void CoverMenu(bool windowOpen);
  Parts parts_;
  bool starting_ = false;
  bool menuCovered_ = false;
};

}  // namespace game::lobby
