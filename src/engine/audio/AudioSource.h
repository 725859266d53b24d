#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

// A sound emitter on a game object: one main clip (Play/Pause/Stop, optionally looping) plus any
// number of overlapping fire-and-forget PlayOneShot voices. Playback is tracked here on the main
// thread, so isPlaying follows the clip's length ÷ pitch in headless runs exactly as with a sound
// card; the front end only renders what AudioSystem reports. Sources play in real time (time scale
// does not slow them) and stop when their component is disabled or destroyed.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  AudioClipPtr clip;                           // picked up by Play
  float volume = 1.0f;                         // linear, 0…1
  float pitch = 1.0f;                          // playback speed; below 0 counts as 0
  bool loop = false;
  bool playOnAwake = true;                     // Play when enabled with a clip set
  float spatialBlend = 0.0f;                   // 0 = 2D (interface), 1 = fully 3D
  bool mute = false;                           // keeps playing, silently
  AudioMixerGroup* outputMixerGroup = nullptr; // null: straight to the output
  bool ignoreListenerPause = false;            // keeps playing while AudioListener::pause is set
  float minDistance = 1.0f;                    // full volume up to here (3D)
  float maxDistance = 500.0f;                  // silent beyond here (3D)

  // Routes to the master group of `mixer`.
  void SetOutputMixer(AudioMixer& mixer);

  // Starts `clip` from the beginning (a playing one restarts). Nothing happens without a clip or
  // on a source that is not active and enabled.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `clip` once on top of whatever is playing; volume × volumeScale.
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);

  // True while the main clip or any one-shot still sounds (a paused main clip does not count).
  bool isPlaying() const { return (mainActive_ && !paused_) || !oneShots_.empty(); }
  bool isPaused() const { return mainActive_ && paused_; }
  // Position of the main clip in seconds.
  float time() const { return mainActive_ ? static_cast<float>(main_.position) : 0.0f; }
  void SetTime(float seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    uint64_t id = 0;
    AudioClipPtr clip;
    double position = 0.0;  // seconds into the clip
    float volumeScale = 1.0f;
    long startFrame = -1;   // not advanced in the frame it started
    int seek = 0;           // bumped by SetTime so the device jumps with us
  };
  // Moves every voice on by `seconds` of real time; false once nothing is left playing.
  bool Advance(double seconds, long frame);
  void List();

  Voice main_;
  bool mainActive_ = false;
  bool paused_ = false;
  std::vector<Voice> oneShots_;
  bool listed_ = false;  // in AudioSystem's list of sources with something to play
};

}  // namespace engine
