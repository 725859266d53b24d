/*
 * Tracks what one emitter is playing: a main voice that can pause, seek and loop, and one-shots
 * that simply run out. Play and PlayOneShot set up a voice and enter the source in AudioSystem's
 * list through List, where listed_ prevents a second entry. Advance then moves the positions on
 * and drops voices that reach their end.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
// Float frame steps can land a hair short of the clip's end; a microsecond is far below a sample.
constexpr double kEndSlack = 1e-6;
}  // namespace

AudioSource::~AudioSource() {
  if (listed_) AudioSystem::Get().Remove(*this);
}

void AudioSource::SetOutputMixer(AudioMixer& mixer) { outputMixerGroup = &mixer.master(); }

void AudioSource::List() {
  if (listed_) return;
  listed_ = true;
  AudioSystem::Get().Add(*this);
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  main_ = Voice{};
  // A restart gets a fresh id too, so it can be told apart from the voice it replaces.
  main_.id = AudioSystem::Get().NextVoiceId();
  main_.clip = clip;
  main_.startFrame = Time::frameCount();
  mainActive_ = true;
  paused_ = false;
  List();
}

void AudioSource::Stop() {
  mainActive_ = false;
  paused_ = false;
  main_ = Voice{};
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (mainActive_) paused_ = true;
}

void AudioSource::UnPause() {
  if (!mainActive_ || !paused_) return;
  paused_ = false;
  // The device dropped the voice while paused; a new id makes it pick up at our position.
  main_.id = AudioSystem::Get().NextVoiceId();
  main_.startFrame = Time::frameCount();
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  Voice v;
  v.id = AudioSystem::Get().NextVoiceId();
  v.clip = oneShot;
  v.volumeScale = volumeScale;
  v.startFrame = Time::frameCount();
  oneShots_.push_back(std::move(v));
  List();
}

void AudioSource::SetTime(float seconds) {
  if (!mainActive_ || !main_.clip) return;
  double length = main_.clip->lengthSeconds();
  main_.position = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f), 0.0, length);
  ++main_.seek;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Elapsed time is scaled by pitch, so 0.016 s at pitch 2 moves a voice 0.032 s. One-shots move on
// even while the main clip is paused.
bool AudioSource::Advance(double seconds, long frame) {
  const double rate = std::max(0.0f, pitch);
  if (mainActive_ && !paused_ && main_.startFrame != frame) {
    double length = main_.clip->lengthSeconds();
    main_.position += seconds * rate;
    if (main_.position >= length - kEndSlack) {
      if (loop && length > 0.0) {
        // Keeps the overshoot so the loop stays in time: position 2.3 in a 2 s clip becomes 0.3.
        main_.position = std::fmod(main_.position, length);
      } else {
        mainActive_ = false;
        main_ = Voice{};
      }
    }
  }
  for (auto& shot : oneShots_)
    if (shot.startFrame != frame) shot.position += seconds * rate;
  std::erase_if(oneShots_, [](const Voice& v) { return v.position >= v.clip->lengthSeconds() - kEndSlack; });
  // Unlike isPlaying, this counts a paused main clip, which still has to be there for UnPause.
  return mainActive_ || !oneShots_.empty();
}

}  // namespace engine
