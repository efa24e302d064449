#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Engine::Sdl {

// The default microphone through SDL's audio capture, converted by SDL to what the speech
// recogniser wants: 16 kHz, mono, 16-bit. Captured sound is handed over as it arrives, on
// SDL's audio thread, and kept nowhere here.
class SdlMicrophone {
public:
    using Deliver = std::function<void(const int16_t* samples, size_t count)>;
    static constexpr int SampleRate = 16000;
    // 1024 samples: a block every 64 ms, fine enough to find the end of speech.
    static constexpr int BufferSamples = 1024;

    SdlMicrophone();
    ~SdlMicrophone();
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    // Whether SDL knows a capture device; `why` says what is missing when not.
    bool Present(std::string& why) const;
    // Opens the default capture device and starts it; false with SDL's reason.
    bool Open(Deliver deliver, std::string& error);
    // Stops capture; once it returns, `deliver` is not called again.
    void Close();
    bool IsOpen() const { return device != 0; }
    // False once an open device has stopped by itself (unplugged).
    bool Running() const;

private:
    static void Captured(void* self, uint8_t* stream, int bytes);

    bool audioReady = false;
    std::string audioProblem;
    std::atomic<uint32_t> device = 0;
    // The device kept open and paused between listenings where closing it is unsafe (a web page).
    uint32_t kept = 0;
    Deliver deliver;
};

} // namespace Engine::Sdl
