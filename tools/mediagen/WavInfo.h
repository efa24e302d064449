#pragma once
#include <filesystem>
#include <optional>
#include <vector>

namespace MediaGen {

// The facts about a 16-bit PCM WAV file that decide whether the game can use it.
struct WavInfo {
    int format = 0; // 1 for integer PCM
    int channels = 0;
    int rate = 0;
    int bits = 0;
    long frames = 0;
    double peak = 0;            // largest absolute sample, 0..1
    std::vector<float> samples; // the first channel's samples, -1..1, when asked for

    double Seconds() const { return rate > 0 ? static_cast<double>(frames) / rate : 0.0; }
    // Nothing when the file is not a RIFF WAVE file with a format and a data chunk.
    static std::optional<WavInfo> Read(const std::filesystem::path& file, bool withSamples = false);
    // Writes 16-bit PCM mono, each sample clipped to -1..1; throws std::runtime_error.
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate);
};

} // namespace MediaGen
