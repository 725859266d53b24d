#pragma once
#include <string>

namespace app {

// Looks at the content folder before a run: a missing folder, or one that fails the checks of
// --check-content, stops the program with a message a player can act on instead of a lobby of
// raw text keys and no bus.
class ContentGate {
 public:
  // Empty when `dir` can be played; otherwise the message, naming the folder and its first problem.
  static std::string Problem(const std::string& dir);
};

}  // namespace app
