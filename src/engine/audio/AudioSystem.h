#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSource;

// One sound that should be heard right now, as the output device needs it. `gain` already holds
// the source volume, the one-shot scale, the mixer groups' dB and the listener volume; spatial
// attenuation and panning are left to the device because they depend on its channel layout.
struct AudioVoice {
  uint64_t id = 0;         // stable while the voice plays; a restart is a new id
  const AudioSource* source = nullptr;  // for overlays and logs; valid until the next frame
  AudioClipPtr clip;
  double position = 0.0;   // seconds into the clip, as of this frame
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;
  glm::vec3 worldPosition{0.0f};
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  int seek = 0;            // changes when the game moved the position on purpose
};

// Where the current AudioListener stands; `present` is false when there is none (3D sounds are
// then heard as if the listener stood on them).
struct AudioListenerState {
  bool present = false;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Advances every playing AudioSource once per frame, after Update, by real (unscaled) time: a
// sound card does not slow down with the game clock, and interface sounds must go on while the
// game is paused at time scale 0. The game silences gameplay sounds while paused through its
// mixers' "volume" (or AudioListener::pause). At the end of the frame — after late Play/Stop
// calls and destruction — the voices stand as they will be heard until the next frame: the output
// device reads them on the main thread between frames. The snapshot is taken when first read
// after a frame, so a build without an output device (headless) never pays for it. Registered
// with the world the first time anything touches it.
class AudioSystem : public EngineSystem {
 public:
  static AudioSystem& Get();

  const std::vector<AudioVoice>& voices() const {
    Settle();
    return voices_;
  }
  const AudioListenerState& listener() const {
    Settle();
    return listener_;
  }
  // Sources that have something to play (for tests and the debug overlay).
  size_t activeSourceCount() const { return sources_.size(); }

  void OnPostUpdate() override;
  void OnEndOfFrame() override;
  void OnWorldReset() override;

  uint64_t NextVoiceId() { return ++lastVoiceId_; }

 private:
  friend class AudioSource;
  AudioSystem() = default;
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void Settle() const {
    if (stale_) const_cast<AudioSystem*>(this)->Snapshot();
  }
  void Snapshot();

  std::vector<AudioSource*> sources_;
  std::vector<AudioSource*> advancing_;
  std::vector<AudioVoice> voices_;
  AudioListenerState listener_;
  bool stale_ = false;  // a frame ended since the voices were taken
  uint64_t lastVoiceId_ = 0;
};

}  // namespace engine
