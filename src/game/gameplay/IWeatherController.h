#pragma once

namespace game {

// The map's lighting controller as the drive sees it: apply ORNCity::isNight to the whole map.
// The map's weather controller component implements it; the game manager finds it in the scene.
class IWeatherController {
 public:
  virtual ~IWeatherController() = default;
  virtual void UpdateWeather() = 0;
};

}  // namespace game
