/*
 * Connects the engine's voices to SDL's default playback device. On the main thread, Update plans
 * each voice with SpatialPanner and submits the table to the mixer; on SDL's audio thread,
 * Callback pulls mixed blocks from it. The mixer is created before playback starts and destroyed
 * after the device closes, so Callback never sees it change.
 */
#include "render/audio/AudioOutput.h"

#include <SDL.h>

#include <vector>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"
#include "render/audio/SpatialPanner.h"
#include "render/audio/VoiceMixer.h"

namespace render {
namespace {
constexpr int kRequestedRate = 44100;
constexpr int kBufferFrames = 1024;  // about 23 ms: low enough for clicks, safe on slow machines
}  // namespace

// Defined here because unique_ptr needs the complete VoiceMixer type, which the header only
// declares.
AudioOutput::AudioOutput() = default;
AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open(std::string* error) {
  if (device_) return true;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    engine::Log::Warning("audio: no sound (" + why + ")");
    return false;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("SDL audio: ") + SDL_GetError());
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = kRequestedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::Callback;
  // SDL keeps this raw pointer, so the object must stay in place until Close.
  want.userdata = this;
  // SDL converts format and channels for us; only the rate may follow the device, we resample.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    // The error text is copied before the subsystem shuts down, which could replace it.
    std::string why = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  rate_ = have.freq > 0 ? have.freq : kRequestedRate;
  mixer_ = std::make_unique<VoiceMixer>(rate_);  // before the device starts pulling
  device_ = id;
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::Log::Info("audio: " + std::string(driver ? driver : "?") + " at " + std::to_string(rate_) + " Hz");
  // SDL opens devices paused; callbacks begin here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::Update() {
  if (!mixer_) return;
  const engine::AudioSystem& system = engine::AudioSystem::Get();
  std::vector<MixVoice> voices;
  voices.reserve(system.voices().size());
  for (const engine::AudioVoice& v : system.voices()) voices.push_back(SpatialPanner::Plan(v, system.listener(), rate_));
  mixer_->Submit(std::move(voices));
}

void AudioOutput::Silence() {
  if (mixer_) mixer_->Submit({});
}

void AudioOutput::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  device_ = 0;
  // Only after the device has closed, since a running callback would still be using the mixer.
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t AudioOutput::framesMixed() const { return mixer_ ? mixer_->framesMixed() : 0; }

void AudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (out->mixer_) out->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
  else SDL_memset(stream, 0, static_cast<size_t>(bytes));
}

}  // namespace render
