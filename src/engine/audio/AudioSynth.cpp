/*
 * Builds and shapes mono float buffers at kRate through static functions that keep nothing between
 * calls. Tone and Noise return new buffers, while the envelopes, filters and mixing rework the
 * caller's buffer in place, so their order matters. No step clamps the samples: mixing can push
 * them beyond ±1, and Normalize scales the loudest back to a chosen peak.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

float LowPassAlpha(float cutoffHz) {
  // The 1 Hz floor keeps the division finite; a cutoff of 1000 Hz gives a factor of about 0.125.
  float rc = 1.0f / (kTwoPi * std::max(1.0f, cutoffHz));
  float dt = 1.0f / AudioSynth::kRate;
  return dt / (rc + dt);
}

}  // namespace

int AudioSynth::SamplesFor(float seconds) {
  return std::isfinite(seconds) ? std::max(0, static_cast<int>(std::lround(seconds * kRate))) : 0;
}

float AudioSynth::Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

std::vector<float> AudioSynth::Tone(float hz, float seconds, Wave wave, float amplitude) {
  std::vector<float> out(SamplesFor(seconds));
  double phase = 0.0;
  const double step = hz / kRate;
  for (float& s : out) {
    float p = static_cast<float>(phase);
    float v = 0.0f;
    switch (wave) {
      case Wave::Sine: v = std::sin(kTwoPi * p); break;
      case Wave::Square: v = p < 0.5f ? 1.0f : -1.0f; break;
      case Wave::Saw: v = 2.0f * p - 1.0f; break;
      case Wave::Triangle: v = 1.0f - 4.0f * std::abs(p - 0.5f); break;
    }
    s = v * amplitude;
    phase += step;
    // Keeping phase within 0…1 stops precision fading over long tones, and floor also wraps a
    // negative step.
    phase -= std::floor(phase);
  }
  return out;
}

std::vector<float> AudioSynth::Noise(float seconds, uint32_t seed, float amplitude) {
  std::vector<float> out(SamplesFor(seconds));
  Random rng(seed);
  for (float& s : out) s = rng.Signed() * amplitude;
  return out;
}

void AudioSynth::Envelope(std::vector<float>& samples, float attack, float decay, float sustain, float release) {
  const float n = static_cast<float>(samples.size());
  const float a = attack * kRate, d = decay * kRate, r = release * kRate;
  for (size_t i = 0; i < samples.size(); ++i) {
    float t = static_cast<float>(i);
    float g;
    if (a > 0.0f && t < a) g = t / a;
    else if (d > 0.0f && t < a + d) g = Lerp(1.0f, sustain, (t - a) / d);
    else g = sustain;
    // Release multiplies whatever stage is running, so a buffer shorter than attack plus decay
    // still fades out at its end.
    if (r > 0.0f && t > n - r) g *= std::max(0.0f, (n - t) / r);
    samples[i] *= g;
  }
}

void AudioSynth::Decay(std::vector<float>& samples, float tau) {
  // Per-sample factor: after tau seconds the product has fallen to 1/e, about 0.37.
  const float k = std::exp(-1.0f / (std::max(1e-4f, tau) * kRate));
  float g = 1.0f;
  for (float& s : samples) {
    s *= g;
    g *= k;
  }
}

void AudioSynth::MixInto(std::vector<float>& a, const std::vector<float>& b, float offsetSeconds, float gain) {
  size_t offset = static_cast<size_t>(SamplesFor(std::max(0.0f, offsetSeconds)));
  if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
  for (size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i] * gain;
}

void AudioSynth::Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  float g = peak / loudest;
  for (float& s : samples) s *= g;
}

void AudioSynth::LowPass(std::vector<float>& samples, float cutoffHz) {
  float a = LowPassAlpha(cutoffHz);
  float y = 0.0f;
  for (float& x : samples) x = (y += a * (x - y));
}

void AudioSynth::LowPassCircular(std::vector<float>& s, float cutoffHz) {
  if (s.empty()) return;
  float a = LowPassAlpha(cutoffHz);
  float y = 0.0f;
  // This pass only warms up y, so the writing pass starts from the state at the buffer's end, as
  // it would when looping.
  for (float x : s) y += a * (x - y);
  for (float& x : s) x = (y += a * (x - y));
}

void AudioSynth::HighPass(std::vector<float>& s, float hz) {
  std::vector<float> low = s;
  LowPass(low, hz);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void AudioSynth::HighPassCircular(std::vector<float>& s, float hz) {
  std::vector<float> low = s;
  LowPassCircular(low, hz);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

void AudioSynth::CrossfadeLoop(std::vector<float>& s, float seconds) {
  // Capping the fade at half the buffer keeps head and tail from overlapping; one second with a
  // 0.1 s fade gives n = 4410 and leaves 39690 samples.
  const size_t n = std::min(static_cast<size_t>(SamplesFor(seconds)), s.size() / 2);
  if (n == 0) return;
  const size_t keep = s.size() - n;
  // Equal-power fade: the tail fades out over the head as the head fades in, so noise keeps its
  // loudness across the seam.
  for (size_t i = 0; i < n; ++i) {
    float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    float in = std::sin(0.5f * std::numbers::pi_v<float> * t), out = std::cos(0.5f * std::numbers::pi_v<float> * t);
    // In a long fade the head starts almost wholly as s[keep], the sample that followed the last
    // one kept, so the wrap continues the original waveform.
    s[i] = s[i] * in + s[keep + i] * out;
  }
  s.resize(keep);
}

}  // namespace engine
