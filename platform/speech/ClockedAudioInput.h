#pragma once
#include "platform/speech/AudioInput.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The headless runner's microphone: sound that arrives as the host's simulated clock runs.
// Every frame the host advances it by the frame's length; a recording played on it is heard
// from then on, one after another, and between recordings the room is quiet but for a faint
// fixed hiss (a real microphone never gives pure zeros, and the recogniser's voice detector
// measures speech against it). Sound goes on whether or not the recogniser listens, as a
// child goes on talking: what is said while nobody listens is lost. The same calls in the
// same order give the same samples, so runs repeat exactly.
class ClockedAudioInput : public AudioInput {
public:
    // Queues a recording (16 kHz mono samples) after whatever still plays. One that plays to
    // its end without the recogniser listening at any moment is reported by `name`.
    void Play(std::vector<int16_t> samples, std::string name = "a recording");
    // Whether a recording is still playing or waiting to.
    bool Playing() const;
    // Lets `nanos` of sound go by, delivering it to the recogniser if it listens.
    void Advance(int64_t nanos);
    // The microphone goes away: a running capture ends with `why`, and nothing can start.
    void Disconnect(const std::string& why);

    bool Present(std::string& why) const override;
    bool CanOpen(std::string& why) override { return Present(why); }
    bool Start(AudioSink& sink, std::string& error) override;
    void Stop() override;

private:
    int16_t Hiss();

    mutable std::mutex mutex;
    AudioSink* sink = nullptr;
    struct Recording {
        std::vector<int16_t> samples;
        std::string name;
        bool heard = false;
    };
    std::deque<Recording> recordings;
    size_t position = 0; // in the front recording
    double owed = 0;     // the fraction of a sample that frames of uneven length leave over
    uint32_t noise = 12345;
    std::string disconnected;
};
