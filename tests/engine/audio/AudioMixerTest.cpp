/*
 * Covers the conversion between decibels and linear gain, and the mixer's named volume parameters
 * built on it. A value is set in decibels by its exposed name and read back either in decibels or
 * as the gain of the mixer or one of its groups. Mixers are found by name and outlive a TestWorld,
 * but their settings do not.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/testing/TestWorld.h"

using namespace engine;

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float dB, gain;
  };
  // Gain is 10^(dB/20), so -20 dB gives 0.1, and about 6.02 dB doubles or halves the level.
  const Case cases[] = {{0.0f, 1.0f},   {-6.0206f, 0.5f}, {-20.0f, 0.1f},
                        {6.0206f, 2.0f}, {-80.0f, 0.0f},   {-std::numeric_limits<float>::infinity(), 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelToGain(c.dB), c.gain, 1e-4f) << c.dB << " dB";
  EXPECT_LT(AudioMixer::DecibelToGain(-79.9f), 1e-3f);
  EXPECT_NEAR(AudioMixer::GainToDecibel(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(AudioMixer::GainToDecibel(0.0f), AudioMixer::kSilentDb);
}

TEST(AudioMixerTest, ExposedVolumeIsFoundByNameAndChecked) {
  engine::testing::TestWorld world;
  AudioMixer& m = AudioMixer::Get("TestVehicle");
  EXPECT_EQ(&m, AudioMixer::Find("TestVehicle"));
  EXPECT_EQ(AudioMixer::Find("NoSuchMixer"), nullptr);

  EXPECT_TRUE(m.SetFloat("volume", 20.0f * std::log10(0.1f)));  // the settings slider at 0.1
  float v = 1.0f;
  ASSERT_TRUE(m.GetFloat("volume", v));
  EXPECT_NEAR(v, -20.0f, 1e-4f);
  EXPECT_NEAR(m.gain(), 0.1f, 1e-5f);

  // A volume of 0 asks for −∞ dB: silent, not NaN. Garbage leaves the value alone.
  EXPECT_TRUE(m.SetFloat("volume", 20.0f * std::log10(0.0f)));
  EXPECT_EQ(m.GetFloat("volume"), AudioMixer::kSilentDb);
  EXPECT_EQ(m.gain(), 0.0f);
  EXPECT_FALSE(m.SetFloat("volume", std::nanf("")));
  EXPECT_EQ(m.GetFloat("volume"), AudioMixer::kSilentDb);
  EXPECT_FALSE(m.SetFloat("pitch", 3.0f));
  // The marker value shows that a failed read leaves the output argument as it was.
  float untouched = 7.0f;
  EXPECT_FALSE(m.GetFloat("pitch", untouched));
  EXPECT_EQ(untouched, 7.0f);
}

TEST(AudioMixerTest, GroupsMultiplyWithMasterAndResetWithTheWorld) {
  // Fetched before either world exists: the reference must stay valid across both.
  AudioMixer& m = AudioMixer::Get("TestGroups");
  {
    engine::testing::TestWorld world;
    AudioMixerGroup& sfx = m.group("Sfx");
    m.ExposeParameter("sfxVolume", "Sfx");
    EXPECT_TRUE(m.SetFloat("sfxVolume", -6.0206f));
    m.SetFloat("volume", -6.0206f);
    // The group's own half is multiplied by the master's half, 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(sfx.gain(), 0.25f, 1e-4f);
    EXPECT_EQ(&m.group("Sfx"), &sfx);
  }
  engine::testing::TestWorld fresh;
  // 0 dB is full volume, so a level turned down in one world does not carry over into the next.
  EXPECT_EQ(m.GetFloat("volume"), 0.0f);
  EXPECT_EQ(m.GetFloat("sfxVolume"), 0.0f);
}
