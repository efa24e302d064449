/*
 * Opens the default sound device and lets SDL's audio thread pull the mix through Fill until
 * Close. Open records the rate and channel count the device really got, and Fill passes them to
 * the mixer on each call. The device handle doubles as the open flag, so repeated calls to Open or
 * Close do nothing.
 */
#include "engine/backends/sdl/SdlAudioOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <string>

namespace Engine::Sdl {

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
    if (device) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: SDL audio does not start (") + SDL_GetError() +
                     "); the game plays silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = PreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = PreferredChannels;
    want.samples = BufferFrames;
    want.callback = &SdlAudioOutput::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer resamples and spreads its mono mix over any channels, so the device may
    // keep its own rate and layout; only the sample format is ours (SDL converts it).
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (!device) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game plays silently");
        // Close returns early without a device, so the subsystem reference is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sampleRate = have.freq;
    channels = have.channels;
    Log::Info("Sound: " + std::to_string(sampleRate) + " Hz, " + std::to_string(channels) + " channel" +
              (channels == 1 ? "" : "s") + " through SDL's " + SDL_GetCurrentAudioDriver() + " driver");
    // SDL opens devices paused; Fill divides by channels, so it may start only once the values
    // above are set.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (!device) return;
    // Closing ends the callbacks first; only then may channels become zero.
    SDL_CloseAudioDevice(device);
    device = 0;
    sampleRate = channels = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A frame is one float per channel: 8192 bytes in stereo make 8192 / (4 * 2) = 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * out->channels);
    AudioMixer::Mix(reinterpret_cast<float*>(stream), frames, out->sampleRate, out->channels);
}

} // namespace Engine::Sdl
