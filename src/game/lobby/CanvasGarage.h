#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {
struct Car;
struct CustomDataV5;
struct GameData;
class Cameras;
class VehicleSpawner;
}  // namespace game

namespace game::lobby {

struct LobbyWindow;
struct LobbyWindowContext;
class SubContentColor;
class SubContentCustomize;
class SubContentUpgrade;

// The garage screen in front of the showroom vehicle, with its six tabs: vehicles, engine,
// brakes, tyres, paint and customization. It opens with no tab chosen, and whatever tab was
// open, closing it puts the current vehicle back on show in its own livery and the camera back
// on the general view.
class CanvasGarage : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "Data_1bff4.dat";

  // The tab tints.
  struct Def {
    glm::vec4 selectedTint{0.98f, 0.70f, 0.12f, 1.0f};
    glm::vec4 unselectedTint{0.55f, 0.58f, 0.64f, 1.0f};
  };
  // The garage's widgets and tab windows, made by Build, and the showroom it shows the vehicle in.
  struct Parts {
    engine::Ref<engine::Button> btnCar;
    engine::Ref<engine::Button> btnEngine;
    engine::Ref<engine::Button> btnBrake;
    engine::Ref<engine::Button> btnTire;
    engine::Ref<engine::Button> btnColor;
    engine::Ref<engine::Button> btnCustomize;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> mainWindow;
    engine::Ref<engine::GameObject> windowCar;
    engine::Ref<SubContentUpgrade> windowUpgrade;
    engine::Ref<SubContentColor> windowColor;
    engine::Ref<SubContentCustomize> windowCustomize;
    engine::Ref<VehicleSpawner> spawner;
    engine::Ref<Cameras> cameras;
    // The player's balances, shown while the garage is open (it covers the menu's own).
    engine::Ref<engine::Text> textMoney;
    engine::Ref<engine::Text> textCoin;
  };

  CanvasGarage();
  explicit CanvasGarage(Def def);
  void Bind(Parts parts);
  const Def& def() const { return def_; }
  const Parts& parts() const { return parts_; }

  void ShowMainWindow();
  void HideMainWindow();
  void InitUI();
  void UnselectAll();
  void HideAllWindow();
  void SpawnCurrentUserCar();

  // The six tab handlers.
  void OnClickCar();
  void OnClickEngine();
  void OnClickBrake();
  void OnClickTire();
  void OnClickColor();
  void OnClickCustomize();

  // The garage under `parent`: a root "CanvasGarage" holding the hidden "mainWindow" with the tab
  // bar ("tabs/btnCar" ... "tabs/btnCustomize"), "btnClose", the balances ("wallet") and the four
  // tab windows. It covers the whole screen (clear in the middle, where the showroom vehicle
  // stands), so nothing beneath it can be pressed. The showroom's spawner and cameras belong to
  // the scene.
  static CanvasGarage& Build(engine::Transform& parent, VehicleSpawner* spawner, Cameras* cameras);
  // The garage as one of the lobby's windows (LobbyWindows::kGarage); the main menu's garage
  // button opens it.
  static LobbyWindow BuildWindow(LobbyWindowContext& context);

  // What every garage tab shares.
  // Writes the whole saved progress; a failed write is logged by the file layer and the record
  // in memory stays as it is, so the next save catches up.
  static void SaveGame();
  // Rebuilds the livery list from the livery table, which is the master copy (one record per
  // vehicle, in the order the list first had them), saves, and plays the purchase sound.
  static void RePackCustomDataList();
  // The livery of the current vehicle. A vehicle that has none yet gets the catalog's default
  // livery added to the list (in memory; the next save stores it). Null without a loaded record
  // or catalog entry.
  static CustomDataV5* CurrentLivery();
  // The livery of `car` in `data`, added from the catalog's defaults when it has none.
  static CustomDataV5& EnsureLivery(GameData& data, const Car& car);
  static void Toast(const std::string& text);
  static void PlaySound(const std::string& name);
  static void Tint(engine::Button* button, const glm::vec4& color);
  // The label shows the translation of `key` once it starts; until then, whatever it holds.
  static void Translated(engine::Text& label, const char* key);
  // The same for a caption button's own label.
  static void Translated(engine::Button& button, const char* key);
  // Rows are rebuilt from a template: the container's first child is fixed and stays, the others
  // leave the layout at once and are destroyed at the end of the frame.
  static void ClearRows(engine::Transform& container);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void OpenPartsTab(engine::Button* tab, int type);

  Def def_;
  Parts parts_;
  bool lastSubMenuIsCar_ = false;
  bool initialized_ = false;
};

}  // namespace game::lobby
