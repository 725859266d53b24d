#include "scenes/gameplay/DriveResults.h"

#include "game/data/PlayRun.h"
#include "game/hud/GameManagerUI.h"

namespace scenes {

void DriveResults::SetData(const game::GameplayData& data) {
  if (hud_) hud_->SetData(data);
}

void DriveResults::SetPlaymode(int playmode) {
  if (hud_) hud_->SetPlaymode(playmode);
}

void DriveResults::ShowOngkos(float fare) {
  if (hud_) hud_->ShowOngkos(fare);
}

void DriveResults::ShowWindowFailed(int cause) {
  if (hud_) hud_->ShowWindowFailed(cause);
  Report(false);
}

void DriveResults::ShowWindowFinish() {
  if (hud_) hud_->ShowWindowFinish();
  Report(true);
}

void DriveResults::DoUnPause() {
  if (hud_) hud_->DoUnPause();
}

void DriveResults::Report(bool targetMet) {
  if (reported_) return;
  reported_ = true;
  game::PlayRun::In(context()).DriveEnded(targetMet);
}

}  // namespace scenes
