#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {

// The ears of the scene, usually on the camera: 3D sources are panned and attenuated relative to
// its transform. The most recently enabled listener is the one that hears. The two statics act on
// every source: `pause` halts all but those that ignore it, `volume` scales everything.
class AudioListener : public Component {
 public:
  ~AudioListener() override;

  static inline bool pause = false;
  static inline float volume = 1.0f;

  // The listener that hears, or null when none is enabled.
  static AudioListener* current();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<AudioListener*>& enabledList();
};

}  // namespace engine
