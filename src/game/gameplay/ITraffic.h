#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// The street traffic as the drive starts it: fill the roads around the player's vehicle with
// `count` vehicles, and switch their lamps for a night drive. The gameplay scene's traffic
// component implements it.
class ITraffic {
 public:
  virtual ~ITraffic() = default;
  virtual void Init(engine::Transform& around, int count) = 0;
  virtual void SwitchLights(bool on) = 0;
};

}  // namespace game
