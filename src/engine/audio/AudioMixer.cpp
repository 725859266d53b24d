/*
 * Holds the named mixers and turns their decibel settings into linear gains. Get finds or makes a
 * mixer in a registry guarded by a mutex, and a mixer makes its groups on demand in the same way.
 * A parameter is only a name pointing at a group, so SetFloat and GetFloat work directly on that
 * group's volume and no second copy can drift from it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<AudioMixer>> mixers;
};

Registry& registry() {
  static Registry* r = new Registry();  // never destroyed: groups are held by raw pointer
  return *r;
}

float ClampDb(float dB) { return std::clamp(dB, AudioMixer::kSilentDb, AudioMixer::kMaxDb); }

}  // namespace

// Every 20 dB is a factor of ten: −20 dB gives 0.1 and +20 dB, the ceiling, gives 10.
float AudioMixer::DecibelToGain(float dB) {
  if (std::isnan(dB) || dB <= kSilentDb) return 0.0f;
  return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

float AudioMixer::GainToDecibel(float gain) {
  // Written as a negation so that NaN also comes out as silence.
  if (!(gain > 0.0f)) return kSilentDb;
  return ClampDb(20.0f * std::log10(gain));
}

void AudioMixerGroup::SetVolumeDb(float dB) {
  if (!std::isnan(dB)) volumeDb_ = ClampDb(dB);
}

// The master is the first group and ends the recursion. A group at −20 dB under a master at −20 dB
// has gain 0.1 × 0.1 = 0.01.
float AudioMixerGroup::gain() const {
  float g = AudioMixer::DecibelToGain(volumeDb_);
  const AudioMixerGroup& master = *mixer_->groups().front();
  return this == &master ? g : g * master.gain();
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master")));
  // Needs the master group pushed above, since an empty group name binds to the first group.
  ExposeParameter("volume");
}

AudioMixer& AudioMixer::Get(const std::string& name) {
  AudioSystem::Get();  // its world-reset hook puts mixers back to 0 dB between tests
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto& slot = r.mixers[name];
  if (!slot) slot.reset(new AudioMixer(name));
  return *slot;
}

AudioMixer* AudioMixer::Find(const std::string& name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.mixers.find(name);
  return it == r.mixers.end() ? nullptr : it->second.get();
}

// Only volumes are reset; groups and parameter bindings stay, so pointers held elsewhere remain
// valid.
void AudioMixer::ResetAll() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (auto& [name, mixer] : r.mixers)
    for (auto& g : mixer->groups_) g->volumeDb_ = 0.0f;
}

AudioMixerGroup& AudioMixer::group(const std::string& name) {
  if (AudioMixerGroup* g = FindGroup(name)) return *g;
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, name)));
  return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name() == name) return g.get();
  return nullptr;
}

void AudioMixer::ExposeParameter(const std::string& parameter, const std::string& groupName) {
  parameters_[parameter] = groupName.empty() ? groups_.front().get() : &group(groupName);
}

bool AudioMixer::SetFloat(const std::string& parameter, float dB) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end() || std::isnan(dB)) return false;
  it->second->SetVolumeDb(dB);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& value) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  value = it->second->volumeDb();
  return true;
}

float AudioMixer::GetFloat(const std::string& parameter) const {
  float v = 0.0f;
  GetFloat(parameter, v);
  return v;
}

}  // namespace engine
