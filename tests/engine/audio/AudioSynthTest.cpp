/*
 * Checks that AudioClip::Create cleans the samples and rate it is given, and that AudioSynth can
 * turn noise into a seamless loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSynth.h"

using namespace engine;

TEST(AudioSynthTest, ClipsAreSanitizedAndMeasured) {
  AudioClipPtr c = AudioClip::Create("odd", {0.5f, std::nanf(""), 3.0f, -std::numeric_limits<float>::infinity()}, 4);
  // NaN and infinity become silence, while a finite value out of range is clamped, so 3.0 gives
  // 1.0. Four samples at rate 4 last one second.
  EXPECT_EQ(c->samples(), (std::vector<float>{0.5f, 0.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(c->length(), 1.0f);
  EXPECT_EQ(AudioClip::Create("bad rate", {0.0f}, 0)->frequency(), AudioClip::kDefaultFrequency);
}

TEST(AudioSynthTest, CrossfadedNoiseLoopsWithoutAJumpAndKeepsItsLevel) {
  std::vector<float> s = AudioSynth::Noise(1.1f, 5, 0.5f);
  AudioSynth::LowPass(s, 400.0f);  // smooth enough that a seam would stand out as a step
  const float before = *std::max_element(s.begin(), s.end());
  AudioSynth::CrossfadeLoop(s, 0.1f);
  // The fade uses up its own length: 1.1 s less 0.1 s leaves 1.0 s.
  EXPECT_EQ(static_cast<int>(s.size()), AudioSynth::SamplesFor(1.0f));
  float largestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  // Looping plays front right after back, so that step may be no larger than the largest inside
  // the clip.
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  EXPECT_GT(*std::max_element(s.begin(), s.end()), 0.5f * before);
  std::vector<float> tiny{0.3f};
  AudioSynth::CrossfadeLoop(tiny, 1.0f);  // nothing to fade: left as it is
  EXPECT_EQ(tiny, std::vector<float>{0.3f});
  EXPECT_EQ(AudioSynth::SamplesFor(std::nanf("")), 0);
  EXPECT_EQ(AudioSynth::SamplesFor(-1.0f), 0);
}
