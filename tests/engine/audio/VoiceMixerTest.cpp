/*
 * Checks the path from a game voice to the samples a sound device receives. SpatialPanner::Plan
 * turns an AudioVoice and the listener into a MixVoice with left and right gains, a step per
 * output frame and a start sample. VoiceMixer takes a whole table of these through Submit, and Mix
 * then fills a stereo buffer from it. The mixer keeps state between calls, such as each voice's
 * position and the limiter's gain, so the order of Submit and Mix matters in these tests. The last
 * test calls the two from different threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/AudioSynth.h"
#include "render/audio/SpatialPanner.h"
#include "render/audio/VoiceMixer.h"

using namespace render;
using engine::AudioClip;
using engine::AudioClipPtr;

namespace {

constexpr int kRate = 44100;

// A flat signal makes each output sample simply value times gain, so gain changes can be read
// straight from the buffer.
AudioClipPtr Constant(int samples, float value) {
  return AudioClip::Create("dc", std::vector<float>(static_cast<size_t>(samples), value), kRate);
}

MixVoice Voice(uint64_t id, AudioClipPtr clip, float gain = 1.0f) {
  MixVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.gainLeft = v.gainRight = gain;
  return v;
}

// Samples are interleaved: frame f has its left sample at out[2 * f] and its right one at out[2 *
// f + 1]. Each call carries on from where the mixer stopped.
std::vector<float> MixFrames(VoiceMixer& mixer, int frames) {
  std::vector<float> out(2 * static_cast<size_t>(frames));
  mixer.Mix(out.data(), frames);
  return out;
}

engine::AudioVoice Spatial(glm::vec3 where) {
  engine::AudioVoice v;
  v.id = 1;
  v.clip = Constant(10, 0.5f);
  v.gain = 1.0f;
  v.spatialBlend = 1.0f;
  v.worldPosition = where;
  v.minDistance = 1.0f;
  v.maxDistance = 100.0f;
  return v;
}

}  // namespace

TEST(SpatialPannerTest, PansToTheSourceSideAndFadesWithDistance) {
  engine::AudioListenerState ears;
  ears.present = true;
  // Facing +Z with +X on the right.
  MixVoice right = SpatialPanner::Plan(Spatial({2, 0, 0}), ears, kRate);
  MixVoice left = SpatialPanner::Plan(Spatial({-2, 0, 0}), ears, kRate);
  MixVoice ahead = SpatialPanner::Plan(Spatial({0, 0, 2}), ears, kRate);
  EXPECT_GT(right.gainRight, 2.0f * right.gainLeft + 0.1f);
  EXPECT_GT(left.gainLeft, 2.0f * left.gainRight + 0.1f);
  EXPECT_NEAR(ahead.gainLeft, ahead.gainRight, 1e-5f);
  EXPECT_NEAR(ahead.gainLeft, 0.5f, 1e-4f);  // 1/d at twice minDistance

  // Turning the listener round swaps the sides.
  ears.rotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  MixVoice turned = SpatialPanner::Plan(Spatial({2, 0, 0}), ears, kRate);
  EXPECT_GT(turned.gainLeft, turned.gainRight);

  // A 2D sound ignores where it is; without a listener 3D sounds play as if close by.
  engine::AudioVoice flat = Spatial({50, 0, 0});
  flat.spatialBlend = 0.0f;
  MixVoice f = SpatialPanner::Plan(flat, ears, kRate);
  EXPECT_FLOAT_EQ(f.gainLeft, 1.0f);
  EXPECT_FLOAT_EQ(f.gainRight, 1.0f);
  // With a listener at the origin, a source 50 away would be down to about 1/50.
  MixVoice none = SpatialPanner::Plan(Spatial({50, 0, 0}), engine::AudioListenerState{}, kRate);
  EXPECT_FLOAT_EQ(none.gainLeft, 1.0f);

  struct Case {
    float d, gain;
  };
  // Full gain up to minDistance, then 1/d: 4 gives 0.25. Close to maxDistance a further fade sets
  // in, leaving half of 1/90 at 90 and nothing from 100 on.
  const Case cases[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {4.0f, 0.25f}, {90.0f, 0.5f / 90.0f}, {100.0f, 0.0f}, {1e6f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(SpatialPanner::Attenuation(c.d, 1.0f, 100.0f), c.gain, 1e-5f) << c.d;
}

TEST(SpatialPannerTest, StepFollowsPitchAndSampleRates) {
  engine::AudioVoice v = Spatial({0, 0, 0});
  v.clip = AudioClip::Create("22k", std::vector<float>(100, 0.1f), 22050);
  v.pitch = 1.5f;
  v.position = 0.5;
  MixVoice m = SpatialPanner::Plan(v, engine::AudioListenerState{}, 44100);
  // Pitch 1.5 times the rate ratio 22050 / 44100 gives 0.75 clip samples per output frame.
  EXPECT_DOUBLE_EQ(m.step, 0.75);
  // Counted at the clip's own rate: 0.5 s * 22050 = 11025. The clip has only 100 samples, so Plan
  // does not limit the start to its length.
  EXPECT_DOUBLE_EQ(m.startSample, 11025.0);
}

TEST(VoiceMixerTest, PitchTwoPlaysTwiceAsFastAndInterpolates) {
  VoiceMixer mixer(kRate);
  std::vector<float> ramp(100);  // kept under the limiter's ceiling
  for (int i = 0; i < 100; ++i) ramp[i] = i / 200.0f;
  MixVoice fast = Voice(1, AudioClip::Create("ramp", ramp, kRate));
  fast.step = 2.0;
  mixer.Submit({fast});
  std::vector<float> out = MixFrames(mixer, 80);
  // At step 2, frame 10 reads sample 20, which is 20 / 200 = 0.1, and frame 49 reads sample 98.
  // Frame 50 would need sample 100, one past the end.
  EXPECT_NEAR(out[2 * 10], 0.1f, 1e-5f);
  EXPECT_NEAR(out[2 * 49], 0.49f, 1e-5f);
  for (int f = 50; f < 80; ++f) EXPECT_EQ(out[2 * f], 0.0f) << f;  // finished after 50 frames

  VoiceMixer slow(kRate);
  MixVoice half = Voice(2, AudioClip::Create("ramp", ramp, kRate));
  half.step = 0.5;
  slow.Submit({half});
  std::vector<float> s = MixFrames(slow, 10);
  // Frame 3 stands at 3 * 0.5 = 1.5, between 0.005 and 0.01.
  EXPECT_NEAR(s[2 * 3], 0.0075f, 1e-5f);  // halfway between samples 1 and 2
}

TEST(VoiceMixerTest, PlayingVoicesKeepTheirOwnPositionUntilSeeked) {
  VoiceMixer mixer(kRate);
  std::vector<float> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = i / 2000.0f;
  AudioClipPtr clip = AudioClip::Create("ramp", ramp, kRate);
  mixer.Submit({Voice(7, clip)});
  MixFrames(mixer, 100);
  // The main thread's idea of the position is a frame behind; the device must not jump back.
  MixVoice again = Voice(7, clip);
  again.startSample = 10;
  mixer.Submit({again});
  // The voice goes on at sample 100, so 100 / 2000 = 0.05; obeying startSample would give 0.005.
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.05f, 1e-5f);
  // The new seek value is what makes the mixer take startSample for a voice already playing: 500 /
  // 2000 = 0.25.
  again.seek = 1;
  again.startSample = 500;
  mixer.Submit({again});
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.25f, 1e-5f);
  // A new id is a new voice: a restart from the table's position.
  MixVoice restarted = Voice(8, clip);
  // The table replaces the previous one, so voice 7, missing from it, must add nothing to this
  // frame.
  mixer.Submit({restarted});
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.0f, 1e-5f);
}

TEST(VoiceMixerTest, LoopsWrapAndGainChangesRampWithoutJumps) {
  VoiceMixer mixer(kRate);
  MixVoice loop = Voice(1, Constant(64, 0.5f), 1.0f);
  loop.loop = true;
  mixer.Submit({loop});
  std::vector<float> out = MixFrames(mixer, 1000);
  // The 64-sample clip wraps 15 times here. The level is right from frame 0, so a new voice starts
  // at its full gain without a ramp.
  for (int f = 0; f < 1000; ++f) ASSERT_NEAR(out[2 * f], 0.5f, 1e-5f) << f;
  loop.gainLeft = loop.gainRight = 0.0f;
  mixer.Submit({loop});
  out = MixFrames(mixer, 100);
  // The level may only fall from frame to frame, with 1e-6 allowed for rounding. The checks after
  // it pin the ends: close to the old 0.5 at first, almost silent by frame 99.
  for (int f = 1; f < 100; ++f) EXPECT_LE(out[2 * f], out[2 * (f - 1)] + 1e-6f);
  EXPECT_LT(out[2 * 99], 0.01f);
  EXPECT_GT(out[0], 0.45f);
}

TEST(VoiceMixerTest, LimiterHoldsLoudMixesUnderTheCeilingAndRecovers) {
  VoiceMixer mixer(kRate);
  std::vector<MixVoice> crowd;
  for (uint64_t i = 1; i <= 20; ++i) {
    MixVoice v = Voice(i, engine::AudioClip::Create(
                              "buzz", engine::AudioSynth::Tone(410.0f, 0.6f, engine::AudioSynth::Wave::Square, 0.6f)));
    // Twenty identical waves add up in step. The uneven gains make the left channel by far the
    // louder, and the peak is taken over both.
    v.gainLeft = 1.0f;
    v.gainRight = 0.2f;
    crowd.push_back(v);
  }
  mixer.Submit(crowd);
  std::vector<float> out = MixFrames(mixer, 4096);
  float peak = 0.0f;
  for (float x : out) peak = std::max(peak, std::abs(x));
  EXPECT_LE(peak, VoiceMixer::kCeiling + 1e-5f);
  // Holding the peak down must not mute the mix, so it has a lower bound too.
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(mixer.limiterGain(), 0.5f);
  mixer.Submit({});
  MixFrames(mixer, kRate);  // a second of silence
  EXPECT_GT(mixer.limiterGain(), 0.95f);
}

TEST(VoiceMixerTest, TooManyVoicesKeepsTheLoudest) {
  VoiceMixer mixer(kRate);
  std::vector<MixVoice> many;
  for (int i = 0; i < VoiceMixer::kMaxVoices + 10; ++i) many.push_back(Voice(i + 1, Constant(100, 0.001f), 0.0f));
  // Last in the table and the only voice with any gain, so cutting the list off by order instead
  // of loudness would leave silence.
  many.push_back(Voice(999, Constant(100, 0.5f), 1.0f));
  mixer.Submit(many);
  EXPECT_NEAR(MixFrames(mixer, 1)[0], 0.5f, 1e-5f);
}

TEST(VoiceMixerTest, SubmitWhileTheDeviceThreadMixes) {
  VoiceMixer mixer(kRate);
  std::atomic<bool> stop{false};
  // The thread uses mixer and stop by reference, so it has to be joined before either goes out of
  // scope.
  std::thread device([&] {
    std::vector<float> buf(2 * 256);
    while (!stop.load()) mixer.Mix(buf.data(), 256);
  });
  AudioClipPtr clip =
      engine::AudioClip::Create("ping", engine::AudioSynth::Tone(988.0f, 0.5f, engine::AudioSynth::Wave::Sine, 0.7f));
  for (int frame = 0; frame < 2000; ++frame) {
    std::vector<MixVoice> table;
    for (int i = 0; i < frame % 8; ++i) {
      // Ids change every 50 passes: 1 to 7 at first, then 9 to 15. Within such a block the same id
      // also switches between two clips, and every eighth table is empty, so voices start, change
      // and vanish while Mix runs.
      MixVoice v = Voice(static_cast<uint64_t>(frame / 50 * 8 + i + 1), frame % 3 ? clip : Constant(500, 0.2f), 0.3f);
      v.step = 0.5 + 0.1 * i;
      table.push_back(v);
    }
    mixer.Submit(std::move(table));
    if (frame % 100 == 0) std::this_thread::yield();
  }
  while (mixer.framesMixed() < 256 * 4) std::this_thread::yield();
  // Set only once four buffers have been mixed, as the submits could all be over before the device
  // thread gets going. It must come before join, which would otherwise wait forever.
  stop = true;
  device.join();
  EXPECT_GE(mixer.framesMixed(), 256u * 4u);
}
