#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace render {

class VoiceMixer;

// The sound card: opens SDL's default audio device and plays what engine::AudioSystem reports,
// through SpatialPanner and VoiceMixer. Windowed runs open it once at start-up; headless runs never
// do. Without a device Open fails with a message and the game goes on silently.
class AudioOutput {
 public:
  AudioOutput();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // False (with the reason in `error` when given) when no device could be opened.
  bool Open(std::string* error = nullptr);
  // Main thread, once per frame after the world's frame: hands this frame's voices to the device.
  void Update();
  // Hands the device an empty table: everything stops at once (a paused window), until Update.
  void Silence();
  void Close();

  bool isOpen() const { return device_ != 0; }
  int sampleRate() const { return rate_; }
  // Stereo frames the device has pulled since Open (0 when closed).
  uint64_t framesMixed() const;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  uint32_t device_ = 0;
  int rate_ = 0;
  std::unique_ptr<VoiceMixer> mixer_;
};

}  // namespace render
