#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// A channel strip of a mixer. Sources route to one through AudioSource::outputMixerGroup; its
// gain is its own volume times that of the mixer's master group.
class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& mixer() const { return *mixer_; }
  float volumeDb() const { return volumeDb_; }
  void SetVolumeDb(float dB);
  // Linear gain of this group including its mixer's master group.
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(AudioMixer& mixer, std::string name) : mixer_(&mixer), name_(std::move(name)) {}
  AudioMixer* mixer_;
  std::string name_;
  float volumeDb_ = 0.0f;
};

// A named mixer with groups and parameters exposed by name, in decibels, the way the settings and
// pause screens turn whole sound families up and down. Mixers live in a process-wide registry so
// game code and prefabs that never see each other agree on one by name: AudioMixer::Get("Master").
// Every mixer has a "Master" group and exposes "volume" bound to it. Mixers are never freed
// (groups may be held by raw pointer); a world reset puts every parameter back to 0 dB.
class AudioMixer {
 public:
  // At or below this the gain is exactly 0 (what a volume of 0 asks for: −∞ dB).
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;
  static float DecibelToGain(float dB);
  static float GainToDecibel(float gain);

  // The mixer of that name, made on first use.
  static AudioMixer& Get(const std::string& name);
  static AudioMixer* Find(const std::string& name);
  // Every exposed parameter and group volume back to 0 dB (world reset).
  static void ResetAll();

  const std::string& name() const { return name_; }
  AudioMixerGroup& master() { return *groups_.front(); }
  // The group of that name, made on first use ("Master" is the master group).
  AudioMixerGroup& group(const std::string& name);
  AudioMixerGroup* FindGroup(const std::string& name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  // Binds a parameter name to a group's volume (the master group when `group` is empty).
  void ExposeParameter(const std::string& parameter, const std::string& group = "");
  // Sets an exposed parameter in dB, clamped to kSilentDb…kMaxDb (−∞ becomes silent). False, and
  // nothing changes, for an unknown name or a NaN.
  bool SetFloat(const std::string& parameter, float dB);
  // False when no parameter of that name is exposed; `value` is then left alone.
  bool GetFloat(const std::string& parameter, float& value) const;
  // Convenience: the value, or 0 dB for an unknown name.
  float GetFloat(const std::string& parameter) const;
  // Linear gain of the master group.
  float gain() const { return groups_.front()->gain(); }

 private:
  explicit AudioMixer(std::string name);
  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, AudioMixerGroup*> parameters_;
};

}  // namespace engine
