#include "engine/backends/sdl/SdlMicrophone.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Sdl {

namespace {

// In a web page SDL lists a microphone wherever the browser can ask for one, and a refusal
// only leaves it delivering silence; the page keeps what the browser answered
// (Module.microphone, see app/web/shell.html) so that a refused microphone is no microphone.
bool Refused(std::string& why) {
#ifdef __EMSCRIPTEN__
    const int state = MAIN_THREAD_EM_ASM_INT({
        var m = Module.microphone;
        return !m ? 0 : m.state === 'denied' ? 1 : m.state === 'missing' ? 2 : 0;
    });
    if (state == 1) why = "the browser was refused the microphone";
    if (state == 2) why = "this browser gives no microphone";
    return state != 0;
#else
    (void)why;
    return false;
#endif
}

} // namespace

SdlMicrophone::SdlMicrophone() {
    // Counted by SDL, so this and the sound output each keep the subsystem for themselves.
    audioReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audioReady) audioProblem = std::string("SDL audio is not available: ") + SDL_GetError();
}

SdlMicrophone::~SdlMicrophone() {
    Close();
    if (kept != 0) SDL_CloseAudioDevice(kept);
    if (audioReady) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMicrophone::Present(std::string& why) const {
    if (!audioReady) {
        why = audioProblem;
        return false;
    }
    if (Refused(why)) return false;
    // -1 means SDL cannot list them, which some sound servers do; the default may still open.
    if (SDL_GetNumAudioDevices(1) == 0) {
        why = std::string("no capture device on the audio driver \"") +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none") + "\"";
        return false;
    }
    return true;
}

bool SdlMicrophone::Open(Deliver onSamples, std::string& error) {
    Close();
    if (!Present(error)) return false;
    deliver = std::move(onSamples);
    if (kept != 0) {
        device = kept;
        SDL_PauseAudioDevice(kept, 0);
        return true;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = &SdlMicrophone::Captured;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts whatever the device does into exactly this.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (id == 0) {
        error = std::string("the microphone cannot be opened: ") + SDL_GetError();
        deliver = nullptr;
        return false;
    }
    device = id;
#ifdef __EMSCRIPTEN__
    // In a page, a device closed while the browser still answers its request for the
    // microphone gets that answer afterwards, and SDL then feeds sound to the closed device;
    // the device opened once is kept and only paused between listenings.
    kept = id;
#endif
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlMicrophone::Close() {
    const uint32_t id = device.exchange(0);
    if (id == 0) return;
    if (id == kept) SDL_PauseAudioDevice(id, 1);
    else SDL_CloseAudioDevice(id);
    deliver = nullptr;
}

bool SdlMicrophone::Running() const {
    const uint32_t id = device;
    std::string why;
    return id != 0 && SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING && !Refused(why);
}

void SdlMicrophone::Captured(void* self, uint8_t* stream, int bytes) {
    auto* mic = static_cast<SdlMicrophone*>(self);
    if (mic->deliver && bytes > 0)
        mic->deliver(reinterpret_cast<const int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t));
}

} // namespace Engine::Sdl
