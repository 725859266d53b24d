/*
 * Keeps the run's options and its drive tally in one object shared by the whole process, and turns
 * the tally into an exit code. A limit takes effect only when a drive ends: DriveEnded counts
 * first and compares afterwards, so setting a limit never quits by itself.
 */
#include "game/data/PlayRun.h"

#include <string>

#include "engine/Application.h"
#include "engine/Log.h"

namespace game {
namespace {
struct State {
  bool autopilot = false;
  int startRoute = 0;
  int quitAfter = 0;
  int ended = 0;
  int succeeded = 0;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool PlayRun::Autopilot() { return S().autopilot; }
void PlayRun::SetAutopilot(bool on) { S().autopilot = on; }
int PlayRun::StartRoute() { return S().startRoute; }
void PlayRun::SetStartRoute(int route) { S().startRoute = route; }
int PlayRun::QuitAfterDrives() { return S().quitAfter; }
void PlayRun::SetQuitAfterDrives(int drives) { S().quitAfter = drives; }
int PlayRun::DrivesEnded() { return S().ended; }
int PlayRun::DrivesSucceeded() { return S().succeeded; }

void PlayRun::DriveEnded(bool targetMet) {
  State& s = S();
  ++s.ended;
  if (targetMet) ++s.succeeded;
  engine::Log::Info("drive " + std::to_string(s.ended) + (targetMet ? " met its target" : " did not meet its target"));
  // Comparing with >= still quits when the limit was set below a count already reached. With a
  // limit of 3, two successes in three drives give code 3.
  if (s.quitAfter > 0 && s.ended >= s.quitAfter) {
    int code = s.succeeded == s.ended ? 0 : 3;
    engine::Log::Info("played " + std::to_string(s.ended) + " drives, " + std::to_string(s.succeeded) +
                      " met their target: quitting with " + std::to_string(code));
    engine::Application::Quit(code);
  }
}

void PlayRun::Reset() { S() = State{}; }

}  // namespace game
