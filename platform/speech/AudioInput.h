#pragma once
#include "platform/speech/AudioSink.h"

#include <string>

// A source of sound for the recogniser: the microphone, or the sound a scenario plays. It
// is started for a listening session and stopped after it, so that nothing is captured while
// the pet does not listen. All members but Alive are called on the main thread.
class AudioInput {
public:
    static constexpr int SampleRate = 16000;

    virtual ~AudioInput() = default;
    // Whether there is anything to capture from at all; `why` says what is missing.
    virtual bool Present(std::string& why) const = 0;
    // Whether capture could be started now (the device exists and may be opened).
    virtual bool CanOpen(std::string& why) = 0;
    // Starts delivering to `sink`; false with the reason when capture cannot start.
    virtual bool Start(AudioSink& sink, std::string& error) = 0;
    // Stops delivering; once it returns, the sink hears nothing more from this input.
    virtual void Stop() = 0;
    // While started, from the decoder's thread: false once the device has stopped by itself.
    virtual bool Alive() const { return true; }
};
