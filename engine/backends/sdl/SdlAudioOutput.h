#pragma once
#include <cstdint>

namespace Engine::Sdl {

// The sound device: SDL's audio thread pulls the engine's mix (Engine::AudioMixer) in
// small buffers, so a sound starts within a few hundredths of a second of its frame.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default sound device and starts it. Without one it says so in the log and
    // returns false: the game plays on silently, sounds still keep their time.
    bool Open();
    void Close();
    bool IsOpen() const { return device != 0; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

    static constexpr int PreferredRate = 44100;
    static constexpr int PreferredChannels = 2;
    static constexpr int BufferFrames = 1024;

private:
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device = 0;
    int sampleRate = 0;
    int channels = 0;
};

} // namespace Engine::Sdl
