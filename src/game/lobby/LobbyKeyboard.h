#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class InputField;
class Selectable;
}  // namespace engine

namespace game::lobby {

// Keyboard use of the lobby's screens, for players without a touch screen or mouse. Tab and the
// arrow keys move a highlight over the controls a finger could press now (those of the window on
// top, in the order they were built), Shift+Tab goes back, Enter or Space presses the highlighted
// control, and Left/Right move a highlighted slider. Nothing is highlighted at first; the first
// key lands on the start button when it can be pressed. Keys go to a text field while it is being
// edited. Esc is the lobby's own (it closes the top window, or is the back key).
class LobbyKeyboard : public engine::Component {
 public:
  static constexpr int kFrameSortOrder = 25000;  // over the popups, under full-screen adverts

  engine::Ref<engine::Selectable> focused;

  // The controls that keyboard focus can reach now, in order.
  static std::vector<engine::Selectable*> Reachable();
  void MoveFocus(int step);
  void PressFocused();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void ShowFrame();
  static bool Editing();
  engine::Ref<engine::GameObject> frame_;
  engine::Ref<engine::InputField> activateLater_;
  bool frameShown_ = false;
  bool wasEditing_ = false;
};

}  // namespace game::lobby
