#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Context.h"
#include "game/sound/ClipCache.h"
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

namespace {

float Peak(const AudioClip& clip) {
  float peak = 0.0f;
  for (float x : clip.samples()) peak = std::max(peak, std::isfinite(x) ? std::abs(x) : 2.0f);
  return peak;
}

// The first and last samples of a loop join no further apart than any two neighbours inside it.
void ExpectSeamless(const AudioClip& clip) {
  const auto& s = clip.samples();
  float largestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

}  // namespace

TEST(SoundRecipesTest, EveryBuiltinSoundIsAudibleCleanAndAsLongAsItShouldBe) {
  game::ClipCache clips;
  struct Case {
    const char* name;
    float minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"click1", 0.02f, 0.06f},
      {"cring1", 0.4f, 0.8f},
      {"handbrake", 0.3f, 0.6f},
      {"horn", 0.4f, 1.0f},
      {"kiri", 0.3f, 0.6f},
      {"engine", 1.0f, 1.0f},
      {"door-open", 0.6f, 1.0f},
      {"door-close", 0.55f, 0.9f},
      {"indicator-on", 0.03f, 0.06f},
      {"indicator-off", 0.03f, 0.06f},
      {"brake", 0.6f, 1.2f},
      {"air-release", 0.8f, 1.5f},
      {"crash-1", 0.3f, 0.5f},
      {"crash-2", 0.5f, 0.8f},
      {"crash-3", 0.8f, 1.2f},
      {"squeal", 1.0f, 1.0f},
      {"wiper", 0.4f, 0.6f},
      {"traffic-horn-1", 0.25f, 0.7f},
      {"traffic-horn-2", 0.25f, 0.7f},
      {"traffic-horn-3", 0.25f, 0.7f},
      {"traffic-horn-4", 0.25f, 0.7f},
      {"city", 4.0f, 4.0f},
      {"insects", 2.0f, 2.0f},
      {"bird-1", 0.2f, 1.0f},
      {"bird-2", 0.2f, 1.0f},
      {"bird-3", 0.2f, 1.0f},
      {"bird-4", 0.2f, 1.0f},
  };
  ASSERT_EQ(SoundRecipes::BuiltinNames().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClipPtr clip = clips.Builtin(c.name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip.get(), clips.Builtin(c.name).get());  // made once, shared
    EXPECT_GE(clip->length(), c.minSeconds - 1e-4f);
    EXPECT_LE(clip->length(), c.maxSeconds + 1e-4f);
    // Loud enough to hear, with headroom left for the mixer: nothing at or near full scale.
    const float peak = Peak(*clip);
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(Rms(clip->samples()), 0.01f);
  }
  EXPECT_EQ(clips.Builtin("no-such-sound"), nullptr);
}

TEST(SoundRecipesTest, LoopsRepeatWithoutASeam) {
  game::ClipCache clips;
  for (const char* name : {"engine", "squeal", "city", "insects"}) {
    SCOPED_TRACE(name);
    ExpectSeamless(*clips.Builtin(name));
  }
}

TEST(SoundRecipesTest, HarderCrashesAreLongerAndHeavierAndLevelsAreClamped) {
  game::ClipCache clips;
  float lastEnergy = 0.0f, lastLength = 0.0f;
  for (int level = 1; level <= SoundRecipes::kCrashLevels; ++level) {
    SCOPED_TRACE(level);
    AudioClipPtr crash = clips.Crash(level);
    const float energy = Rms(crash->samples()) * Rms(crash->samples()) * crash->length();
    EXPECT_GT(energy, lastEnergy * 1.3f);
    EXPECT_GT(crash->length(), lastLength);
    lastEnergy = energy;
    lastLength = crash->length();
  }
  EXPECT_EQ(clips.Crash(0).get(), clips.Crash(1).get());
  EXPECT_EQ(clips.Crash(99).get(), clips.Crash(SoundRecipes::kCrashLevels).get());
  EXPECT_EQ(clips.TrafficHorn(SoundRecipes::kTrafficHorns + 1).get(), clips.TrafficHorn(1).get());
  EXPECT_EQ(clips.BirdCall(0).get(), clips.BirdCall(SoundRecipes::kBirdCalls).get());
}

TEST(SoundRecipesTest, EachEngineVoiceIsItsOwnHum) {
  game::ClipCache clips;
  game::EngineVoice small;
  small.firingHz = 48;
  small.brightness = 3200.0f;
  game::EngineVoice coach;
  coach.firingHz = 30;
  coach.rumble = 1.2f;
  coach.brightness = 1600.0f;
  AudioClipPtr a = clips.EngineHum(small), b = clips.EngineHum(coach);
  EXPECT_EQ(a.get(), clips.EngineHum(small).get());  // every bus of a design shares one
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(clips.EngineHum().get(), clips.EngineHum(game::EngineVoice{}).get());
  ExpectSeamless(*a);
  ExpectSeamless(*b);
  // The big slow engine sounds lower and darker: fewer zero crossings a second.
  auto crossings = [](const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples().size(); ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
    return n;
  };
  EXPECT_LT(crossings(*b) * 1.3, crossings(*a));
  // Out-of-range and broken values give a hum all the same.
  game::EngineVoice broken;
  broken.firingHz = 100000;
  broken.rasp = std::nanf("");
  broken.maxPitch = 0.1f;
  const game::EngineVoice fixed = broken.Clamped();
  EXPECT_EQ(fixed.firingHz, game::EngineVoice::kMaxFiringHz);
  EXPECT_EQ(fixed.rasp, game::EngineVoice{}.rasp);
  EXPECT_GE(fixed.maxPitch, fixed.idlePitch);
  EXPECT_GT(Peak(*clips.EngineHum(broken)), 0.3f);
}

TEST(SoundRecipesTest, StopCallsDifferPerFigureAndFollowTheVoicePitch) {
  game::ClipCache clips;
  AudioClipPtr man = clips.Kiri(SoundRecipes::kMaleVoiceHz, 3);
  AudioClipPtr woman = clips.Kiri(SoundRecipes::kFemaleVoiceHz, 3);
  AudioClipPtr otherMan = clips.Kiri(SoundRecipes::kMaleVoiceHz, 4);
  EXPECT_LT(PitchOf(*man) * 1.3f, PitchOf(*woman));
  EXPECT_NE(man->samples(), otherMan->samples());
  EXPECT_EQ(man.get(), clips.Kiri(SoundRecipes::kMaleVoiceHz, 3).get());  // same figure, same voice, made once
  // And it sits near the voice asked for.
  EXPECT_GT(PitchOf(*man), SoundRecipes::kMaleVoiceHz * 0.8f);
  EXPECT_LT(PitchOf(*man), SoundRecipes::kMaleVoiceHz * 1.6f);
}

TEST(SoundRecipesTest, HornsAreMadeOncePerPitchAndFollowIt) {
  game::ClipCache clips;
  AudioClipPtr low = clips.Horn(0.8f);
  AudioClipPtr high = clips.Horn(1.25f);
  EXPECT_EQ(low.get(), clips.Horn(0.8f).get());  // every bus of a design shares its horn
  EXPECT_NE(low.get(), high.get());
  auto crossings = [](const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples().size(); ++i) n += (c.samples()[i - 1] < 0) != (c.samples()[i] < 0);
    return n;
  };
  EXPECT_LT(crossings(*low) * 1.3, crossings(*high));
}

TEST(SoundRecipesTest, EachWorldMakesItsOwnClipsAndSharesThemWithin) {
  engine::Context first, second;
  game::ClipCache& a = game::ClipCache::In(first);
  EXPECT_EQ(&a, &game::ClipCache::In(first));
  // The traffic asks for "engine" by name, a bus for its design's hum: one clip between them.
  EXPECT_EQ(a.Builtin("engine").get(), a.EngineHum().get());
  EXPECT_EQ(a.Builtin("horn").get(), a.Horn(1.0f).get());
  EXPECT_EQ(a.Builtin("kiri").get(), a.Kiri().get());
  // Asked values that clamp to the same voice or horn are the same clip.
  EXPECT_EQ(a.Horn(100.0f).get(), a.Horn(4.0f).get());
  EXPECT_EQ(a.Kiri(std::nanf(""), 2).get(), a.Kiri(200.0f, 2).get());
  game::ClipCache& b = game::ClipCache::In(second);
  for (const std::string& name : SoundRecipes::BuiltinNames()) {
    SCOPED_TRACE(name);
    EXPECT_NE(a.Builtin(name).get(), b.Builtin(name).get());
  }
  EXPECT_NE(a.Kiri(SoundRecipes::kMaleVoiceHz, 7).get(), b.Kiri(SoundRecipes::kMaleVoiceHz, 7).get());
  // Made alike all the same: a fresh world sounds as the last one did.
  EXPECT_EQ(a.Kiri(SoundRecipes::kMaleVoiceHz, 7)->samples(), b.Kiri(SoundRecipes::kMaleVoiceHz, 7)->samples());
}
