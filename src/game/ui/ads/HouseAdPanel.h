#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game::ads {

// One full-screen house ad on the screen: a dark panel that swallows every touch, the ad itself,
// a countdown line and a close button. The close button may wait a few seconds before it
// appears; a rewarded panel reports the reward once it has been watched long enough. Counting is
// in real time and only while the panel shows.
class HouseAdPanel : public engine::Component {
 public:
  struct Options {
    std::string name;                 // object name: "Interstitial" or "Rewarded"
    float closeAfterSeconds = 0;      // the close button appears after this
    float earnAfterSeconds = -1;      // below 0: no reward
    std::function<void()> onEarned;   // runs once, when earned
    std::function<void()> onClosed;   // runs once, when the player closes it
    std::shared_ptr<void> keepAlive;  // the ad object, held while it is on screen
  };

  // Builds the panel under `parent` (the ads canvas) and starts its clock.
  static HouseAdPanel& Create(engine::Transform& parent, Options options);
  ~HouseAdPanel() override;

  float watchedSeconds() const { return watched_; }
  bool earned() const { return earned_; }
  bool closeShowing() const;
  // Takes the panel off the screen without reporting a close (the ad was destroyed).
  void Remove();
  // What a press of the close button does: off the screen, reporting the close. False (nothing
  // happens) while the close button does not show yet.
  bool Dismiss();

 protected:
  void Update() override;

 private:
  void Close();
  void Refresh();
  Options options_;
  float watched_ = 0;
  bool earned_ = false;
  bool closed_ = false;
  engine::GameObject* closeButton_ = nullptr;
  engine::Text* countdown_ = nullptr;
};

}  // namespace game::ads
