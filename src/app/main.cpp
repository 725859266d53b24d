// minibus: the game. Parses the command line, sets up files and content, registers the scenes and
// runs the frame loop headless or in a window.
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameHost.h"
#ifdef __EMSCRIPTEN__
#include "app/PageBridge.h"
#endif

int main(int argc, char** argv) {
  app::AppOptions options;
#ifdef __EMSCRIPTEN__
  // In the page the frame loop goes on after main returns, so the host lives as long as the page.
  // A run that ends before the loop (bad options) tells the page so.
  auto exitCode = app::ParseOptions(argc, argv, options);
  int code = exitCode ? *exitCode : (new app::GameHost(options))->Run();
  if (code != 0) app::PageBridge().Finished(code);
  return code;
#else
  if (auto exitCode = app::ParseOptions(argc, argv, options)) return *exitCode;
  app::GameHost host(options);
  return host.Run();
#endif
}
