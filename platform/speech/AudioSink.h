#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Where an audio input delivers what it captures: 16 kHz mono 16-bit samples, called from
// whatever thread the input runs on (the audio device's, or the main thread).
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Samples(const int16_t* samples, size_t count) = 0;
    // The input has stopped for good while started: the device went away.
    virtual void Ended(const std::string& why) = 0;
};
