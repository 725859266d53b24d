#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// xorshift32: small, fast and the same on every machine, so sounds are identical everywhere.
struct Random {
  uint32_t state;
  explicit Random(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0…1
  float Signed() { return Unit() * 2.0f - 1.0f; }                          // −1…1
};

int SamplesFor(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * AudioSynth::kRate))); }

float LowPassAlpha(float cutoffHz) {
  float rc = 1.0f / (kTwoPi * std::max(1.0f, cutoffHz));
  float dt = 1.0f / AudioSynth::kRate;
  return dt / (rc + dt);
}

// A low-pass whose state wraps around the buffer, so a looping clip has no seam.
void LowPassCircular(std::vector<float>& s, float cutoffHz) {
  if (s.empty()) return;
  float a = LowPassAlpha(cutoffHz);
  float y = 0.0f;
  for (float x : s) y += a * (x - y);
  for (float& x : s) x = (y += a * (x - y));
}

// Removes what is below `hz`: noise turns into a hiss band.
void HighPass(std::vector<float>& s, float hz) {
  std::vector<float> low = s;
  AudioSynth::LowPass(low, hz);
  for (size_t i = 0; i < s.size(); ++i) s[i] -= low[i];
}

// Amplitude response of one vocal-tract resonance (formant) at frequency f.
float Formant(float f, float centre, float bandwidth) {
  float x = (f - centre) / (0.5f * bandwidth);
  return 1.0f / std::sqrt(1.0f + x * x);
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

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
    if (r > 0.0f && t > n - r) g *= std::max(0.0f, (n - t) / r);
    samples[i] *= g;
  }
}

void AudioSynth::Decay(std::vector<float>& samples, float tau) {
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

AudioClipPtr AudioSynth::Click() {
  std::vector<float> s = Tone(1900.0f, 0.035f);
  Decay(s, 0.006f);
  std::vector<float> tick = Noise(0.035f, 7, 0.6f);
  LowPass(tick, 4000.0f);
  Decay(tick, 0.003f);
  MixInto(s, tick);
  Envelope(s, 0.001f, 0.0f, 1.0f, 0.004f);
  Normalize(s, 0.5f);
  return AudioClip::Create("click1", std::move(s));
}

AudioClipPtr AudioSynth::Cring() {
  // Two bell-like notes a fourth apart: the first short, the second ringing out.
  auto note = [](float hz, float seconds, float tau) {
    std::vector<float> n = Tone(hz, seconds);
    MixInto(n, Tone(hz * 2.0f, seconds, Wave::Sine, 0.35f));
    MixInto(n, Tone(hz * 3.0f, seconds, Wave::Sine, 0.12f));
    MixInto(n, Tone(hz * 4.2f, seconds, Wave::Sine, 0.08f));
    Decay(n, tau);
    Envelope(n, 0.002f, 0.0f, 1.0f, 0.02f);
    return n;
  };
  std::vector<float> s = note(987.77f, 0.10f, 0.05f);
  MixInto(s, note(1318.51f, 0.52f, 0.16f), 0.075f);
  Normalize(s, 0.7f);
  return AudioClip::Create("cring1", std::move(s));
}

AudioClipPtr AudioSynth::Handbrake() {
  std::vector<float> s(SamplesFor(0.42f), 0.0f);
  std::vector<float> rub = Noise(0.42f, 11, 0.08f);
  LowPass(rub, 600.0f);
  Envelope(rub, 0.03f, 0.0f, 1.0f, 0.1f);
  MixInto(s, rub);
  // Pawl clicks coming faster as the lever rises, each a little louder.
  float t = 0.02f, gap = 0.05f, level = 0.6f;
  for (int i = 0; i < 10 && t < 0.38f; ++i) {
    std::vector<float> click = Noise(0.012f, 100 + i, level);
    HighPass(click, 1500.0f);
    LowPass(click, 6000.0f);
    Decay(click, 0.0015f);
    std::vector<float> ring = Tone(2600.0f + 40.0f * i, 0.012f, Wave::Sine, 0.4f * level);
    Decay(ring, 0.004f);
    MixInto(click, ring);
    MixInto(s, click, t);
    t += gap;
    gap *= 0.9f;
    level = std::min(1.0f, level * 1.05f);
  }
  Normalize(s, 0.6f);
  return AudioClip::Create("handbrake", std::move(s));
}

AudioClipPtr AudioSynth::Horn(float scale) {
  scale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 4.0f);
  // Every bus of a design asks for the same horn (the garage's and the drive's): make each once.
  static std::mutex mutex;
  static std::map<long, AudioClipPtr> horns;
  std::lock_guard lock(mutex);
  AudioClipPtr& clip = horns[std::lround(scale * 1000.0f)];
  if (!clip) clip = MakeHorn(scale);
  return clip;
}

AudioClipPtr AudioSynth::MakeHorn(float scale) {
  const float seconds = 0.6f;
  std::vector<float> s(SamplesFor(seconds), 0.0f);
  const float tones[2] = {410.0f * scale, 512.0f * scale};
  for (float hz : tones) {
    double phase = 0.0;
    for (size_t i = 0; i < s.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      float vibrato = 1.0f + 0.003f * std::sin(kTwoPi * 6.0f * t);
      // A driven diaphragm: an overdriven sine gives the horn its brassy buzz.
      s[i] += std::tanh(3.0f * std::sin(kTwoPi * static_cast<float>(phase)));
      phase += hz * vibrato / kRate;
      phase -= std::floor(phase);
    }
  }
  LowPass(s, 3500.0f);
  Envelope(s, 0.012f, 0.05f, 0.85f, 0.08f);
  Normalize(s, 0.6f);
  return AudioClip::Create("horn", std::move(s));
}

AudioClipPtr AudioSynth::Kiri(float f0Hz, uint32_t seed) {
  f0Hz = std::clamp(std::isfinite(f0Hz) ? f0Hz : 200.0f, 60.0f, 500.0f);
  // Every passenger of a figure template asks for the same voice; make each voice once.
  static std::mutex mutex;
  static std::map<std::pair<long, uint32_t>, AudioClipPtr> voices;
  const std::pair<long, uint32_t> key{std::lround(f0Hz * 10.0f), seed};
  std::lock_guard lock(mutex);
  if (auto it = voices.find(key); it != voices.end()) return it->second;
  AudioClipPtr clip = MakeKiri(f0Hz, seed);
  voices[key] = clip;
  return clip;
}

AudioClipPtr AudioSynth::MakeKiri(float f0Hz, uint32_t seed) {
  Random rng(seed * 2654435761u + 1);
  const float length = 0.42f * (0.9f + 0.2f * rng.Unit());
  const float f0 = f0Hz * (0.93f + 0.14f * rng.Unit());
  // Shorter vocal tracts (higher voices) have higher formants.
  const float tract = (f0 > 165.0f ? 1.15f : 1.0f) * (0.94f + 0.12f * rng.Unit());
  const float rise = 1.18f + 0.15f * rng.Unit();  // how much the voice lifts on "-ri!"
  const float tapAt = 0.17f * length / 0.42f;      // the tongue tap of the "r"
  const float tapLen = 0.03f;

  std::vector<float> s(SamplesFor(length), 0.0f);
  // "K": a short burst of hiss before the voice starts.
  std::vector<float> k = Noise(0.035f, seed + 17, 0.5f);
  HighPass(k, 2200.0f);
  LowPass(k, 5000.0f);
  Decay(k, 0.008f);
  MixInto(s, k);

  // The voice: harmonics of a rising-falling pitch, each weighted by the formants of "i", which
  // dip towards an "r" during the tap.
  const float voiceStart = 0.03f;
  double phase = 0.0;
  std::vector<float> amps;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    if (t < voiceStart) continue;
    float pitch;
    if (t < tapAt) pitch = Lerp(1.0f, 1.06f, (t - voiceStart) / (tapAt - voiceStart));
    else pitch = t < tapAt + 0.06f ? Lerp(1.06f, rise, (t - tapAt) / 0.06f)
                                   : Lerp(rise, 0.92f, (t - tapAt - 0.06f) / (length - tapAt - 0.06f));
    float hz = f0 * pitch;
    float tap = std::clamp(1.0f - std::abs(t - tapAt - tapLen * 0.5f) / tapLen, 0.0f, 1.0f);
    if (i % 32 == 0 || amps.empty()) {
      float f1 = 290.0f * tract, f2 = Lerp(2250.0f, 1600.0f, tap) * tract, f3 = Lerp(2950.0f, 2100.0f, tap) * tract;
      amps.clear();
      for (int h = 1; h * hz < 5000.0f; ++h) {
        float f = h * hz;
        // The glottal source falls off as 1/h; the floor keeps the fundamental, which the ear
        // takes the pitch from, present below the first formant.
        float tractGain = 0.15f + Formant(f, f1, 70.0f) + 0.6f * Formant(f, f2, 110.0f) + 0.35f * Formant(f, f3, 160.0f);
        amps.push_back(tractGain / h);
      }
    }
    // sin((h + 1)x) from the two before it (Chebyshev's recurrence): one sine a sample, not one a
    // harmonic.
    float v = 0.0f;
    const double x = 2.0 * std::numbers::pi * phase;
    const double twoCos = 2.0 * std::cos(x);
    double prev = 0.0, cur = std::sin(x);
    for (size_t h = 0; h < amps.size(); ++h) {
      v += amps[h] * static_cast<float>(cur);
      const double next = twoCos * cur - prev;
      prev = cur;
      cur = next;
    }
    float env = std::min(1.0f, (t - voiceStart) / 0.03f) * (1.0f - 0.65f * tap);
    env *= std::min(1.0f, (length - t) / 0.09f);
    s[i] += v * env * 3.0f + 0.02f * env * rng.Signed();
    phase += hz / kRate;
    phase -= std::floor(phase);
  }
  Normalize(s, 0.7f);
  return AudioClip::Create("kiri", std::move(s));
}

AudioClipPtr AudioSynth::EngineHum() {
  // Exactly one second: every partial below has a whole number of cycles in it, and the noise is
  // filtered around the loop, so the clip repeats without a seam.
  const int n = kRate;
  std::vector<float> s(n, 0.0f);
  Random rng(42);
  const int fundamental = 40;  // firing pulses at pitch 1; the game raises pitch with the revs
  // Every frequency below is a whole number of hertz, so each sample's phase is a whole step of
  // one table around the circle: sines are looked up and turned by the partial's offset.
  std::vector<float> sine(n), cosine(n);
  for (int k = 0; k < n; ++k) {
    sine[k] = static_cast<float>(std::sin(2.0 * std::numbers::pi * k / n));
    cosine[k] = static_cast<float>(std::cos(2.0 * std::numbers::pi * k / n));
  }
  auto at = [n](long long hz, int i) { return static_cast<size_t>(hz * i % n); };
  for (int h = 1; h * fundamental <= 1600; ++h) {
    float amp = 1.0f / std::pow(static_cast<float>(h), 0.8f) * (h % 2 == 0 ? 1.4f : 1.0f);
    float offset = rng.Unit();
    const float co = amp * std::cos(kTwoPi * offset), so = amp * std::sin(kTwoPi * offset);
    const long long hz = static_cast<long long>(h) * fundamental;
    for (int i = 0; i < n; ++i) s[i] += sine[at(hz, i)] * co + cosine[at(hz, i)] * so;
  }
  for (int i = 0; i < n; ++i) s[i] += 0.5f * sine[at(20, i)];  // the rumble
  std::vector<float> breath(n);
  for (int i = 0; i < n; ++i) {
    float pulse = sine[at(fundamental / 2, i)];
    breath[i] = rng.Signed() * (0.3f + 0.7f * pulse * pulse);
  }
  LowPassCircular(breath, 900.0f);
  for (int i = 0; i < n; ++i) s[i] += 4.0f * breath[i];
  LowPassCircular(s, 2500.0f);
  Normalize(s, 0.5f);
  return AudioClip::Create("engine", std::move(s));
}

const std::vector<std::string>& AudioSynth::BuiltinNames() {
  static const std::vector<std::string> names = {"click1", "cring1", "handbrake", "horn", "kiri", "engine"};
  return names;
}

AudioClipPtr AudioSynth::Builtin(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::string, AudioClipPtr> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  AudioClipPtr clip;
  if (name == "click1") clip = Click();
  else if (name == "cring1") clip = Cring();
  else if (name == "handbrake") clip = Handbrake();
  else if (name == "horn") clip = Horn();
  else if (name == "kiri") clip = Kiri();
  else if (name == "engine") clip = EngineHum();
  if (clip) cache[name] = clip;
  return clip;
}

}  // namespace engine
