// zandor_suppressnoise LEARN IN.wav OUT.wav
// Cleans a recording as the recogniser cleans what the microphone hears, the room learnt from
// its first LEARN seconds: the speech model is adapted on speech cleaned by this same code.
#include "platform/speech/AudioInput.h"
#include "platform/speech/NoiseSuppressor.h"
#include "platform/speech/WavFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LEARN-SECONDS IN.wav OUT.wav\n", argv[0]);
        return 2;
    }
    const std::string learnText = argv[1];
    double learn = -1;
    const auto [end, ec] = std::from_chars(learnText.data(), learnText.data() + learnText.size(), learn);
    if (ec != std::errc() || end != learnText.data() + learnText.size() || !std::isfinite(learn) ||
        learn < 0 || learn > 60) {
        std::fprintf(stderr, "%s: LEARN-SECONDS must be a number from 0 to 60, not %s\n", argv[0], argv[1]);
        return 2;
    }
    try {
        const auto sound = WavFile::Read(argv[2]);
        const auto learnSamples = static_cast<size_t>(std::lround(learn * AudioInput::SampleRate));
        WavFile::Write(argv[3], NoiseSuppressor::Clean(sound, learnSamples));
    } catch (const WavFile::Error& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
