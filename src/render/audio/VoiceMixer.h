#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "render/audio/MixVoice.h"

namespace render {

// The software mixer behind the sound card: the main thread submits the table of voices once a
// frame; the device thread mixes them into interleaved stereo floats with linear-interpolated
// resampling, smooth gain changes and a peak limiter. The hand-off holds the lock only to swap
// vectors, the device thread only ever try-locks, and every allocation and free happens on the
// main thread (the device returns the table it is done with for the next Submit to free).
class VoiceMixer {
 public:
  static constexpr int kMaxVoices = 64;     // the quietest beyond this are not mixed
  static constexpr float kCeiling = 0.89f;  // about −1 dBFS

  explicit VoiceMixer(int outputRate);

  int outputRate() const { return outputRate_; }
  // Main thread.
  void Submit(std::vector<MixVoice> voices);
  // Device thread: fills `frames` stereo frames (2 × frames floats).
  void Mix(float* out, int frames);

  uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
  // Current limiter gain: 1 when nothing is being held down.
  float limiterGain() const { return limiterOut_.load(std::memory_order_relaxed); }

 private:
  struct Cursor {
    uint64_t id = 0;
    double position = 0.0;
    int seek = 0;
    float gainLeft = 0.0f, gainRight = 0.0f;
    bool finished = false;
  };
  void TakeSubmitted();
  void Reconcile();

  const int outputRate_;
  const float release_;  // per-frame recovery of the limiter gain

  std::mutex mutex_;
  std::vector<MixVoice> pending_;
  std::vector<MixVoice> retired_;
  bool hasPending_ = false;

  // Device thread only.
  std::vector<MixVoice> active_;
  std::vector<Cursor> cursors_, nextCursors_;
  float limiter_ = 1.0f;

  std::atomic<uint64_t> framesMixed_{0};
  std::atomic<float> limiterOut_{1.0f};
};

}  // namespace render
