// minibus: the game. Parses the command line, sets up files and content, registers the scenes and
// runs the frame loop headless or in a window.
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
  app::GameHost host(options);
  return host.Run();
}
