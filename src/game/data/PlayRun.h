#pragma once

namespace engine {
class Context;
}

namespace game {

// How this run of the program was asked to play: by itself (--autopilot), straight into a route
// (--route) and for how many drives (--quit-after-drives). The drive reports each finished or failed
// drive here; once the requested number is reached the program quits with 0 when every drive met
// its target and 3 otherwise. One lives in the world's context (PlayRun::In), so each test's world
// starts from a run that asked for nothing.
class PlayRun {
 public:
  static PlayRun& In(engine::Context& ctx);

  bool Autopilot() const { return autopilot_; }
  void SetAutopilot(bool on) { autopilot_ = on; }
  // Route to start a drive on directly (0: none asked for).
  int StartRoute() const { return startRoute_; }
  void SetStartRoute(int route) { startRoute_ = route; }
  // 0: play on for ever.
  int QuitAfterDrives() const { return quitAfter_; }
  void SetQuitAfterDrives(int drives) { quitAfter_ = drives; }
  // Called once per drive, when it reaches the finish or the failure window.
  void DriveEnded(bool targetMet);
  int DrivesEnded() const { return ended_; }
  int DrivesSucceeded() const { return succeeded_; }

 private:
  bool autopilot_ = false;
  int startRoute_ = 0;
  int quitAfter_ = 0;
  int ended_ = 0;
  int succeeded_ = 0;
};

}  // namespace game
