/*
 * Hands out the master groups of the two mixers, looked up by name on each call.
 */
#include "game/sound/SoundMixers.h"

#include "engine/audio/AudioMixer.h"

namespace game {

engine::AudioMixerGroup& SoundMixers::Game() { return engine::AudioMixer::Get(kGame).master(); }

engine::AudioMixerGroup& SoundMixers::Vehicle() { return engine::AudioMixer::Get(kVehicle).master(); }

}  // namespace game
