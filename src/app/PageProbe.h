#pragma once
#include <string>

namespace app {

// What the browser tests may ask the running game, as a line of JSON (browser build only, through
// the exported minibus_probe). A UI path ("Canvas/Menu/bottom/btnStart") answers whether it is
// showing, its centre in drawing-surface pixels and its label; "@player" answers the bus's speed
// and heading. It reads state, never changes it: taps still go through the browser's touches.
class PageProbe {
 public:
  static std::string Describe(const std::string& what);
};

}  // namespace app
