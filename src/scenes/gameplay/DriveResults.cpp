/*
 * Forwards the drive's calls to the HUD if there is one; the outcome reaches the run even without
 * it.
 */
#include "scenes/gameplay/DriveResults.h"

#include "game/data/PlayRun.h"
#include "game/hud/GameManagerUI.h"

namespace scenes {

void DriveResults::SetData(const game::GameplayData& data) {
  if (hud) hud->SetData(data);
}

void DriveResults::SetPlaymode(int playmode) {
  if (hud) hud->SetPlaymode(playmode);
}

void DriveResults::ShowOngkos(float ongkos) {
  if (hud) hud->ShowOngkos(ongkos);
}

void DriveResults::ShowWindowFailed(int cause) {
  if (hud) hud->ShowWindowFailed(cause);
  Report(false);
}

void DriveResults::ShowWindowFinish() {
  if (hud) hud->ShowWindowFinish();
  Report(true);
}

void DriveResults::DoUnPause() {
  if (hud) hud->DoUnPause();
}

void DriveResults::Report(bool targetMet) {
  // The first outcome stands: a failure followed by a finish reports false, and the later true is
  // dropped.
  if (reported_) return;
  reported_ = true;
  game::PlayRun::In(context()).DriveEnded(targetMet);
}

}  // namespace scenes
