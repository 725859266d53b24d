#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class InputField;
class Selectable;
}  // namespace engine

namespace game {

// Keyboard use of a screen's controls, for players without a touch screen or mouse. Tab and the
// arrow keys move a highlight over the controls a finger could press now (those of the window on
// top, in the order they were built, which is the screen's reading order), Shift+Tab goes back,
// Enter or Space presses the highlighted control, and Left/Right move a highlighted slider.
// Nothing is highlighted at first. Keys go to a text field while it is being edited. When a
// window opens over the highlighted control the highlight moves into the window, and back to that
// control when the window closes. Screens pick where the first key lands and when the keys are
// theirs by deriving from it.
class KeyboardNavigator : public engine::Component {
 public:
  // Over every other canvas, full-screen adverts included: an advert's close button can have focus.
  static constexpr int kFrameSortOrder = 31000;

  // The control the highlight is on, or null.
  engine::Selectable* focused() const { return focused_.get(); }

  // The controls that keyboard focus can reach now, in order.
  static std::vector<engine::Selectable*> Reachable();
  // A finger could press it now: it shows, can be used, and nothing covers it.
  static bool CanReach(engine::Selectable& s);
  void MoveFocus(int step);
  void PressFocused();

 protected:
  void Update() override;
  void LateUpdate() override;
  // Where the first key lands when nothing is highlighted; `reachable` is never empty.
  virtual engine::Selectable* FirstFocus(const std::vector<engine::Selectable*>& reachable, int step);
  // Whether the keys are for the controls now; when not, the highlight goes away.
  virtual bool Listening() { return true; }

 private:
  void FollowWindows();
  void ShowFrame();
  static bool Editing();
  // The safe answer of a confirmation on top, when it is among `reachable`.
  engine::Selectable* PopupDefault(const std::vector<engine::Selectable*>& reachable);
  engine::Ref<engine::Selectable> focused_;
  engine::Ref<engine::GameObject> frame_;
  engine::Ref<engine::InputField> activateLater_;
  // The controls that had focus when a window opened over them, the latest last.
  std::vector<engine::Ref<engine::Selectable>> returnTo_;
  bool frameShown_ = false;
  bool wasEditing_ = false;
};

}  // namespace game
