/*
 * Counts drives as they end and, when a limit is set, quits the program with a code that sums up
 * the results.
 */
#include "game/data/PlayRun.h"

#include <string>

#include "engine/Application.h"
#include "engine/Context.h"
#include "engine/Log.h"

namespace game {

PlayRun& PlayRun::In(engine::Context& ctx) { return ctx.Get<PlayRun>(); }

void PlayRun::DriveEnded(bool targetMet) {
  ++ended_;
  if (targetMet) ++succeeded_;
  engine::Log::Info("drive " + std::to_string(ended_) + (targetMet ? " met its target" : " did not meet its target"));
  // Both counts are already raised, so the drive that reaches the limit is included: two drives
  // with one miss quit with 3.
  if (quitAfter_ > 0 && ended_ >= quitAfter_) {
    int code = succeeded_ == ended_ ? 0 : 3;
    engine::Log::Info("played " + std::to_string(ended_) + " drives, " + std::to_string(succeeded_) +
                      " met their target: quitting with " + std::to_string(code));
    engine::Application::Quit(code);
  }
}

}  // namespace game
