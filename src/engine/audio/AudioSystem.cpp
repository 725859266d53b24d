/*
 * Keeps a list of sources with something to play, moves them along after Update, and only marks
 * the snapshot stale when the frame ends. The first later read of voices or listener rebuilds both
 * together from the sources' state at that moment.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {
// NaN would pass straight through a clamp, so non-finite values become 0, which is silence for a
// volume.
float Unit(float x) { return std::isfinite(x) ? std::clamp(x, 0.0f, 1.0f) : 0.0f; }
}  // namespace

AudioSystem& AudioSystem::Get() {
  static AudioSystem* system = [] {
    auto* s = new AudioSystem();  // never destroyed: sources may outlive static teardown
    World::Get().AddSystem(s);
    return s;
  }();
  return *system;
}

// The search keeps a source from being listed twice, which would advance it twice a frame and emit
// its voices twice.
void AudioSystem::Add(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::OnPostUpdate() {
  const double dt = Time::unscaledDeltaTime();
  const long frame = Time::frameCount();
  // Advance may not add or remove sources, but copy anyway: it is a handful of pointers (into a
  // list kept from frame to frame, so nothing is allocated).
  advancing_.assign(sources_.begin(), sources_.end());
  for (AudioSource* s : advancing_) {
    // A source held by the listener's pause stays listed and keeps its position, so it resumes
    // where it stopped.
    if (AudioListener::pause && !s->ignoreListenerPause) continue;
    if (!s->Advance(dt, frame)) {
      s->listed_ = false;
      Remove(*s);
    }
  }
}

void AudioSystem::OnEndOfFrame() { stale_ = true; }

void AudioSystem::Snapshot() {
  stale_ = false;
  voices_.clear();
  listener_ = {};
  if (AudioListener* l = AudioListener::current()) {
    listener_.present = true;
    listener_.position = l->transform().position();
    listener_.rotation = l->transform().rotation();
  }
  const float master = Unit(AudioListener::volume);
  for (AudioSource* s : sources_) {
    if (AudioListener::pause && !s->ignoreListenerPause) continue;
    bool sounding = (s->mainActive_ && !s->paused_) || !s->oneShots_.empty();
    if (!sounding) continue;  // a silent source costs no world position
    AudioVoice v;
    v.source = s;
    v.pitch = std::isfinite(s->pitch) ? std::max(0.0f, s->pitch) : 0.0f;
    v.loop = s->loop;
    v.spatialBlend = Unit(s->spatialBlend);
    v.worldPosition = s->transform().position();
    v.minDistance = std::max(0.01f, s->minDistance);
    v.maxDistance = std::max(v.minDistance, s->maxDistance);
    // Muting zeroes the gain but still emits the voice, so its id and position carry on. Volume
    // 0.5 under listener volume 0.8 gives 0.4; a group gain of 0.5 makes it 0.2.
    float base = s->mute ? 0.0f : Unit(s->volume) * master;
    if (s->outputMixerGroup) base *= s->outputMixerGroup->gain();
    auto emit = [&](const AudioSource::Voice& voice, bool looping) {
      AudioVoice out = v;
      out.id = voice.id;
      out.clip = voice.clip;
      out.position = voice.position;
      out.gain = base * std::max(0.0f, voice.volumeScale);
      out.loop = looping;
      out.seek = voice.seek;
      voices_.push_back(std::move(out));
    };
    // Pausing a source holds back its main voice only; one-shots are still emitted, and never as
    // looping.
    if (s->mainActive_ && !s->paused_) emit(s->main_, s->loop);
    for (const auto& shot : s->oneShots_) emit(shot, false);
  }
}

void AudioSystem::OnWorldReset() {
  // Sources were destroyed with their objects and took themselves off the list already.
  for (AudioSource* s : sources_) s->listed_ = false;
  sources_.clear();
  advancing_.clear();
  voices_.clear();
  // With the flag down, a read straight after the reset gets the emptied list. lastVoiceId_ is
  // left alone, so ids are not reused.
  stale_ = false;
  listener_ = {};
  AudioListener::pause = false;
  AudioListener::volume = 1.0f;
  AudioMixer::ResetAll();
}

}  // namespace engine
