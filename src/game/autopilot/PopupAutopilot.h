#pragma once
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

// With --autopilot, answers the popups of the start-up scene as a player would, so an automated
// run never waits forever on one: it reads the popup for a moment, then presses retry; when the
// same popup comes back and offers to play offline, it takes that. A popup that offers only a
// retry is retried kMaxRetries times; after that the run ends with an error (exit code 4) and
// the popup's text in the log, since nothing a player could press would help.
class PopupAutopilot : public engine::Component {
 public:
  static constexpr float kReadSeconds = 1.0f;
  static constexpr int kMaxRetries = 3;
  static constexpr int kStuckExitCode = 4;

 protected:
  void Start() override;

 private:
  engine::Routine Watch();
  // Presses one button of the popup now showing; false when none shows.
  bool Answer();

  // Times each popup text was answered with a retry.
  std::map<std::string, int> retries_;
};

}  // namespace game
