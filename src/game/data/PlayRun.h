#pragma once

namespace game {

// How this run of the program was asked to play: by itself (--autopilot), straight into a route
// (--route) and for how many drives (--quit-after-drives). The drive reports each finished or failed
// drive here; once the requested number is reached the program quits with 0 when every drive met
// its target and 3 otherwise.
class PlayRun {
 public:
  static bool Autopilot();
  static void SetAutopilot(bool on);
  // Route to start a drive on directly (0: none asked for).
  static int StartRoute();
  static void SetStartRoute(int route);
  // 0: play on for ever.
  static int QuitAfterDrives();
  static void SetQuitAfterDrives(int drives);
  // Called once per drive, when it reaches the finish or the failure window.
  static void DriveEnded(bool targetMet);
  static int DrivesEnded();
  static int DrivesSucceeded();
  static void Reset();
};

}  // namespace game
