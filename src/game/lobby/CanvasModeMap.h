#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/ui/LanguageListener.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace game::lobby {

// The mode and route window: career plays the player's open route, free replays any unlocked
// route picked from the list, roam drives the open city on route 100. The list always shows
// routes 1 to 15, with a lock on every route above the open one; each row tells the route's
// length, income target, riders and whether it is driven by day or at night. The wheel and the
// page keys scroll the list; roam shows its own panel with a start button.
class CanvasModeMap : public engine::Component, public LanguageListener {
 public:
  static constexpr int kRouteCount = 15;
  static constexpr int kRoamRoute = 100;
  static constexpr float kContainerHeight = 1600.0f;

  // The tints of the chosen and the other modes and routes.
  struct Def {
    glm::vec4 selectedTint{0.98f, 0.70f, 0.12f, 1.0f};
    glm::vec4 unselectedTint{0.30f, 0.34f, 0.42f, 1.0f};
  };
  // The window's widgets, made by Build.
  struct Parts {
    engine::Ref<engine::Button> btnCareer;
    engine::Ref<engine::Button> btnFree;
    engine::Ref<engine::Button> btnRoam;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> mainContainer;
    engine::Ref<engine::GameObject> routeWindow;
    engine::Ref<engine::RectTransform> routeContainer;
    // One route button: a button on its root, its first text label the caption, child 1 the lock
    // icon, child 2 the route's name, child 3 its figures and child 4 its day or night mark.
    engine::Prefab routeTemplate;
    engine::Ref<engine::GameObject> scrollView;
    // Shown instead of the list in roam, with the button that starts the drive.
    engine::Ref<engine::GameObject> roamPanel;
    engine::Ref<engine::Button> btnStartRoam;
  };

  CanvasModeMap();
  explicit CanvasModeMap(Def def);
  void Bind(Parts parts);
  const Def& def() const { return def_; }
  const Parts& parts() const { return parts_; }
  // The list's rows, route 1 first.
  const std::vector<engine::Ref<engine::Button>>& routeButtons() const { return routeButtons_; }

  void ShowMainContainer();
  void InitUI();
  void UnselectAll();
  void PopulateRoute();
  void OnLanguageChanged() override;

  void OnCareer();
  void OnFree();
  void OnRoam();
  void OnRoute(int id, engine::Button& tapped);
  // The roam panel's start button presses this one (the main menu's start).
  void BindStart(engine::Button& start) { start_ = &start; }

  // The window under `parent` as "CanvasModeMap" with its hidden "mainContainer":
  // "mainContainer/panel/btnCareer" (btnFree, btnRoam, btnClose), the list at
  // "mainContainer/panel/routeWindow/scrollView/routeContainer" and the roam panel at
  // "mainContainer/panel/roamPanel" with its "btnStart".
  static CanvasModeMap& Build(engine::Transform& parent);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ChooseListedMode(engine::Button* button, int mode);
  // The route number and the route's name in the player's language.
  void LabelRow(engine::GameObject& row, int id);
  void Tint(engine::Button* button, const glm::vec4& color);
  // A route row's background and the inks of its labels: the highlight for the chosen route, the
  // dark face for the others and for locked ones.
  void MarkRow(engine::Button* row, bool highlighted);
  void ShowRoamPanel(bool show);
  Def def_;
  Parts parts_;
  std::vector<engine::Ref<engine::Button>> routeButtons_;
  bool wired_ = false;
  engine::Ref<engine::Button> start_;
};

}  // namespace game::lobby
