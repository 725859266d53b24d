#pragma once
#include "game/gameplay/GameplayData.h"

namespace game {

// What the drive asks of the HUD and its result windows. The gameplay scene's HUD implements it;
// the gameplay controller is the only caller.
class IGameManagerUI {
 public:
  virtual ~IGameManagerUI() = default;
  // Money, coins and target as "n0", passengers as "count/max".
  virtual void SetData(const GameplayData& data) = 0;
  // 3 (roam) hides the target and passenger boxes; other modes change nothing.
  virtual void SetPlaymode(int playmode) = 0;
  // Flashes one fare ("+" and the amount).
  virtual void ShowOngkos(float fare) = 0;
  // The failure window for a cause: 1 out of fuel, 2 vehicle destroyed, 3 target missed.
  virtual void ShowWindowFailed(int cause) = 0;
  virtual void ShowWindowFinish() = 0;
  virtual void DoUnPause() = 0;
};

}  // namespace game
