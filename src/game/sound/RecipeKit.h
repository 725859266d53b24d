#pragma once
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"

// The short names every recipe file writes its sounds with.
namespace game::recipe_kit {

using engine::AudioClip;
using engine::AudioClipPtr;
using Synth = engine::AudioSynth;
using Wave = Synth::Wave;
using Random = Synth::Random;
constexpr int kRate = Synth::kRate;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

}  // namespace game::recipe_kit
