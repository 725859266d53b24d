#pragma once

namespace engine {
class Transform;
}

namespace game {

class GameManagerUI;

// Builds the drive's HUD and result windows as a root canvas "CanvasHUD" drawn above the driving
// controls. Object paths (for taps and tests):
//   CanvasHUD/HUD/boxMoney/textMoney, …/boxCoin/textCoin, …/boxTarget/textTarget,
//   …/boxPassenger/textPassenger, CanvasHUD/HUD/textOngkos,
//   CanvasHUD/HUD/btnPause, btnCamera, btnSetting, btnDriverOut, btnDriverIn,
//   CanvasHUD/windowPause/btnResume, btnRestart, btnExit            (CanvasPause)
//   CanvasHUD/windowFinish/btnNextLevel, btnExit, btnX2             (CanvasFinish)
//   CanvasHUD/windowFinish/panel/textIncome, textTarget, textRiders
//   CanvasHUD/windowPause/keyList/<action>, <action>Key
//   CanvasHUD/windowFailed/window/iconFail, textMessage,
//                                 btnContinueAds, btnRestart, btnExit (CanvasFailed)
//   CanvasHUD/CanvasTutorial/step1, step2, step3                    (CanvasTutorial)
// The GameManagerUI sits on CanvasHUD; hand it to GameManager::gameManagerUI.
class GameplayHud {
 public:
  static constexpr int kSortOrder = 10;
  static GameManagerUI& Build();
};

}  // namespace game
