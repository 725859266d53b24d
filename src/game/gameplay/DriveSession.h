#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/gameplay/DriveChoice.h"

namespace engine {
class Scene;
}

namespace game {

class GameManager;
class PlayerCar;
class TimerManager;

// The state of one drive, owned by the gameplay scene (it sits on the scene's root object and dies
// with it): the choice the scene was loaded with and the pieces the others reach each other
// through — the controller, the player's vehicle once it is placed and the passenger timers. Components get it handed
// when their scene, level or vehicle is built (BindSession).
class DriveSession : public engine::Component {
 public:
  const DriveChoice& choice() const { return choice_; }
  void SetChoice(const DriveChoice& choice) { choice_ = choice; }

  GameManager* gameManager() const { return gameManager_.get(); }
  PlayerCar* playerCar() const { return playerCar_.get(); }
  TimerManager* timers() const { return timers_.get(); }
  void SetGameManager(GameManager* gm);
  void SetPlayerCar(PlayerCar* car);
  void SetTimers(TimerManager* timers);

  // Hands the session to every component under root (inactive ones too) that takes one.
  void BindAll(engine::GameObject& root);
  void BindScene(engine::Scene& scene);

 private:
  DriveChoice choice_;
  engine::Ref<GameManager> gameManager_;
  engine::Ref<PlayerCar> playerCar_;
  engine::Ref<TimerManager> timers_;
};

// Mixed into a component that works inside a drive: the session it was handed, and short ways to
// the pieces it holds. Each is null outside a drive or before that piece exists.
class UsesDriveSession {
 public:
  void BindSession(DriveSession& session) {
    session_ = &session;
    OnBound();
  }
  DriveSession* session() const { return session_.get(); }

 protected:
  virtual ~UsesDriveSession() = default;
  // After the session arrives (for components that register themselves with it).
  virtual void OnBound() {}
  GameManager* gameManager() const { return session_ ? session_->gameManager() : nullptr; }
  PlayerCar* playerCar() const { return session_ ? session_->playerCar() : nullptr; }
  TimerManager* timers() const { return session_ ? session_->timers() : nullptr; }
  // What this drive was started with (an empty choice outside a drive).
  DriveChoice Choice() const { return session_ ? session_->choice() : DriveChoice{}; }

 private:
  engine::Ref<DriveSession> session_;
};

}  // namespace game
