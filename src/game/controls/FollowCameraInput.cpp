#include "game/controls/FollowCameraInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

void FollowCameraInput::Update() {
  using engine::Input;
  vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera();
  const float dt = engine::Time::deltaTime();
  engine::EventSystem& events = engine::EventSystem::Get();
  const int right = Input::kRightButtonPointer;
  bool held = events.IsPointerDown(right) && !events.IsPointerOverUI(right);
  if (!cam || cam->mode() != vehicle::VehicleCamera::Mode::ThirdPerson || !(dt > 0.0f)) {
    dragging_ = false;
    return;
  }
  glm::vec2 mouse = Input::mousePosition();
  if (held) {
    if (dragging_) {
      // Pixels are scaled to the window's height, so a drag turns the same on any screen.
      float scale = def_.degreesPerPixel * 720.0f / static_cast<float>(std::max(1, engine::Screen::height()));
      glm::vec2 moved = (mouse - last_) * scale;
      // Dragging right looks right; dragging down lifts the camera to look down on the bus.
      if (moved != glm::vec2(0.0f)) cam->Orbit(moved.x, moved.y);
    }
    cam->HoldOrbit();
  }
  dragging_ = held;
  last_ = mouse;

  if (float notches = Input::mouseWheel(); notches != 0.0f) cam->Zoom(std::pow(def_.wheelZoom, notches));
  float lookX = Input::GetAxis("LookX");
  float lookY = Input::GetAxis("LookY");
  if (lookX != 0.0f) {
    cam->Orbit(lookX * def_.stickTurnRate * dt, 0.0f);
    cam->HoldOrbit();
  }
  // Stick up brings the camera in.
  if (lookY != 0.0f) cam->Zoom(std::exp(-lookY * def_.stickZoomRate * dt));
}

}  // namespace game
