#include <iostream>

#include "app/GameHost.h"
#include "engine/Application.h"
#include "engine/World.h"

#ifdef MINIBUS_WITH_WINDOW
#include "render/FrontEnd.h"
#endif

namespace app {

int GameHost::RunWindow() {
#ifdef MINIBUS_WITH_WINDOW
  render::WindowOptions wo;
  wo.fullscreen = !options_.windowed || options_.fullscreen;
  wo.width = options_.width;
  wo.height = options_.height;
  render::FrontEnd frontEnd;
  std::string error;
  if (!frontEnd.Open(wo, &error)) {
    std::cerr << "minibus: cannot open a window (" << error << "). Try --headless.\n";
    return 2;
  }
  engine::Application::SetHeadless(false);
  auto& world = engine::World::Get();
  long frames = 0;
  while (!engine::Application::quitRequested() && !LimitReached(frames)) {
    if (!frontEnd.PumpEvents()) break;
    world.RunFrame(frontEnd.FrameDelta());
    frontEnd.Render();
    ++frames;
  }
  frontEnd.Close();
  return engine::Application::exitCode();
#else
  std::cerr << "minibus: this build has no window support; run with --headless\n";
  return 2;
#endif
}

}  // namespace app
