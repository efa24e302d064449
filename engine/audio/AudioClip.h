#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound from the content pack: 16-bit PCM WAV, kept in memory as mono floats.
class AudioClip {
public:
    static constexpr const char* ResourceExtension = ".wav";
    static std::shared_ptr<AudioClip> LoadResource(const std::filesystem::path& file, const std::string& resourcePath);
    // A silent clip of a given length, for tests and tools.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds, int frequency = 22050);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency);

    // The clip's name is its file name without extension.
    const std::string& Name() const { return name; }
    float Length() const { return frequency > 0 ? static_cast<float>(samples.size()) / frequency : 0.0f; }
    int Frequency() const { return frequency; }
    const std::vector<float>& Samples() const { return samples; }

    std::string name;
    std::string resourcePath;
    int frequency = 0;
    std::vector<float> samples;
};

} // namespace Engine
