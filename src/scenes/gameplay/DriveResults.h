#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/gameplay/IGameManagerUI.h"

namespace game {
class GameManagerUI;
}

namespace scenes {

// Stands between the drive and its HUD: passes every call on to the HUD and tells the run how
// the drive ended, once, when the finish or the failure window first appears (a continue after
// a rewarded advert is the same drive, so a later window does not count again).
class DriveResults : public engine::Component, public game::IGameManagerUI {
 public:
  DriveResults() = default;
  explicit DriveResults(game::GameManagerUI* hud) : hud_(hud) {}

  void SetData(const game::GameplayData& data) override;
  void SetPlaymode(int playmode) override;
  void ShowOngkos(float fare) override;
  void ShowWindowFailed(int cause) override;
  void ShowWindowFinish() override;
  void DoUnPause() override;

  bool reported() const { return reported_; }

 private:
  engine::Ref<game::GameManagerUI> hud_;
  void Report(bool targetMet);
  bool reported_ = false;
};

}  // namespace scenes
