#pragma once
#include <SDL.h>

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Input.h"

namespace render {

// Turns SDL events into engine input: the mouse is pointer 0, each finger on a touch screen gets
// its own pointer id from 1 (so steering and a pedal can be held at once), keys and controller
// buttons become key codes, controller sticks and triggers become the "Steer", "Throttle" and
// "Brake" axes. Controllers may come and go while the game runs.
class SdlInput {
 public:
  // The right mouse button is a second pointer that stays where it was pressed: a mouse player
  // holds the throttle pedal with it while the left button steers.
  static constexpr int kRightButtonPointer = engine::Input::kRightButtonPointer;
  static constexpr float kStickDeadZone = 0.15f;
  static constexpr float kTriggerDeadZone = 0.05f;

  ~SdlInput();
  // Window size in SDL's units and in drawable pixels (they differ on high-DPI screens).
  void SetScale(int windowW, int windowH, int pixelW, int pixelH);
  // Handles input events; false for events it does not use.
  bool Handle(const SDL_Event& e);
  // Pointers and keys still held when the window loses focus are released, so nothing sticks.
  void ReleaseAll();
  void CloseControllers();
  int controllers() const { return static_cast<int>(controllers_.size()); }
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  int FingerPointer(SDL_FingerID finger, bool create);

  float sx_ = 1.0f, sy_ = 1.0f;
  int pixelW_ = 1, pixelH_ = 1;
  bool mouseDown_ = false;
  bool rightDown_ = false;
  glm::vec2 rightAt_{0.0f};
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
  std::vector<int> heldKeys_;  // engine key codes held through this class
};

}  // namespace render
