#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/sound/SoundRecipes.h"

using engine::AudioClip;
using engine::AudioClipPtr;
using game::SoundRecipes;

namespace {

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float x : s) sum += double(x) * x;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Fundamental frequency of a stretch of voice in the middle of the clip, by the YIN method: the
// first lag whose normalized difference dips clearly, which avoids locking onto a formant.
float PitchOf(const AudioClip& clip) {
  const auto& s = clip.samples();
  const size_t from = s.size() / 3, window = 2048;
  const int maxLag = clip.frequency() / 60;
  std::vector<double> d(maxLag + 1, 0.0);
  for (int lag = 1; lag <= maxLag; ++lag)
    for (size_t i = from; i < from + window; ++i) d[lag] += std::pow(double(s[i]) - s[i + lag], 2);
  double running = 0.0;
  for (int lag = 1; lag <= maxLag; ++lag) {
    running += d[lag];
    double norm = d[lag] * lag / running;
    if (lag > clip.frequency() / 500 && norm < 0.2) {
      while (lag < maxLag && d[lag + 1] < d[lag]) ++lag;
      return static_cast<float>(clip.frequency()) / lag;
    }
  }
  return 0.0f;
}

}  // namespace

TEST(SoundRecipesTest, BuiltinSoundsAreAudibleShortAndClean) {
  struct Case {
    const char* name;
    float maxSeconds;
  };
  const Case cases[] = {{"click1", 0.06f}, {"cring1", 0.8f}, {"handbrake", 0.6f},
                        {"horn", 1.0f},    {"kiri", 0.6f},   {"engine", 1.0f}};
  ASSERT_EQ(SoundRecipes::BuiltinNames().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipPtr clip = SoundRecipes::Builtin(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip.get(), SoundRecipes::Builtin(c.name).get());  // made once
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_LE(clip->length(), c.maxSeconds + 1e-6f);
    float peak = 0.0f;
    for (float x : clip->samples()) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(Rms(clip->samples()), 0.02f);
  }
  EXPECT_EQ(SoundRecipes::Builtin("no-such-sound"), nullptr);
}

TEST(SoundRecipesTest, EngineHumLoopsWithoutASeam) {
  AudioClipPtr hum = SoundRecipes::Builtin("engine");
  const auto& s = hum->samples();
  EXPECT_EQ(hum->sampleCount(), hum->frequency());
  float largestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundRecipesTest, StopCallsDifferPerFigureAndFollowTheVoicePitch) {
  AudioClipPtr man = SoundRecipes::Kiri(SoundRecipes::kMaleVoiceHz, 3);
  AudioClipPtr woman = SoundRecipes::Kiri(SoundRecipes::kFemaleVoiceHz, 3);
  AudioClipPtr otherMan = SoundRecipes::Kiri(SoundRecipes::kMaleVoiceHz, 4);
  EXPECT_LT(PitchOf(*man) * 1.3f, PitchOf(*woman));
  EXPECT_NE(man->samples(), otherMan->samples());
  EXPECT_EQ(man.get(), SoundRecipes::Kiri(SoundRecipes::kMaleVoiceHz, 3).get());  // same figure, same voice, made once
  // And it sits near the voice asked for.
  EXPECT_GT(PitchOf(*man), SoundRecipes::kMaleVoiceHz * 0.8f);
  EXPECT_LT(PitchOf(*man), SoundRecipes::kMaleVoiceHz * 1.6f);
}

TEST(SoundRecipesTest, HornsAreMadeOncePerPitchAndFollowIt) {
  AudioClipPtr low = SoundRecipes::Horn(0.8f);
  AudioClipPtr high = SoundRecipes::Horn(1.25f);
  EXPECT_EQ(low.get(), SoundRecipes::Horn(0.8f).get());  // every bus of a design shares its horn
  EXPECT_NE(low.get(), high.get());
  auto crossings = [](const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples().size(); ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
    return n;
  };
  EXPECT_LT(crossings(*low) * 1.3, crossings(*high));
}
