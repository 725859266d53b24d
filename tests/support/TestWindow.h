#pragma once
#include <string>

#include "render/FrontEnd.h"

namespace testsupport {

// Opens the one window a window-test suite draws into: windowed, no vsync, no frame cap. Null (and
// *error says why) when there is no display. Suites keep it open until the process ends: closing
// it unloads the GL driver, whose leftover allocations the leak checker could then no longer tell
// apart from ours.
inline render::FrontEnd* OpenTestWindow(int width, int height, std::string* error) {
  auto* front = new render::FrontEnd();
  render::WindowOptions o;
  o.fullscreen = false;
  o.width = width;
  o.height = height;
  o.vsync = false;
  o.fpsCap = 0;
  if (front->Open(o, error)) return front;
  delete front;
  return nullptr;
}

}  // namespace testsupport
