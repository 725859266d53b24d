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
// top, in the order they were built, which is the screen's reading order), Shift+Tab goes back, Enter or Space presses the highlighted
// control, and Left/Right move a highlighted slider. Nothing is highlighted at first; the first
// key lands on the start button when it can be pressed. Keys go to a text field while it is being
// edited. When a window opens over the highlighted control the highlight moves into the window,
// and back to that control when the window closes. Esc is the lobby's own (it closes the top
// window, or is the back key).
class LobbyKeyboard : public engine::Component {
 public:
  // Over every other canvas, full-screen adverts included: an advert's close button can have focus.
  static constexpr int kFrameSortOrder = 31000;

  engine::Ref<engine::Selectable> focused;

  // The controls that keyboard focus can reach now, in order.
  static std::vector<engine::Selectable*> Reachable();
  void MoveFocus(int step);
  void PressFocused();

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  void FollowWindows();
  void ShowFrame();
  static bool Editing();
  engine::Ref<engine::GameObject> frame_;
  engine::Ref<engine::InputField> activateLater_;
  // The controls that had focus when a window opened over them, the latest last.
  std::vector<engine::Ref<engine::Selectable>> returnTo_;
  bool frameShown_ = false;
  bool wasEditing_ = false;
};

}  // namespace game::lobby
