#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: mono float PCM in −1…1 at a sample rate. Clips are immutable once made,
// so the main thread and the audio device thread can share one through a shared pointer.
class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 44100;

  static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                 int frequency = kDefaultFrequency);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  const std::vector<float>& samples() const { return samples_; }
  // Length in seconds at pitch 1.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(samples_.size()) / frequency_ : 0.0; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int frequency)
      : name_(std::move(name)), samples_(std::move(samples)), frequency_(frequency) {}
  std::string name_;
  std::vector<float> samples_;
  int frequency_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
