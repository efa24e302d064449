#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A sound from the content pack: 16-bit PCM WAV, kept in memory as mono floats while it is
// heard. A clip read from a file is checked whole when loaded, but its samples are read only
// when it is played, and given back once it has not been played for a while
// (ReleaseIdle): the databases name hundreds of lines and words, and a session hears few of
// them at a time. Whoever mixes a clip holds its samples (Pcm) for as long as it needs them.
class AudioClip {
public:
    static constexpr const char* ResourceExtension = ".wav";
    // Samples not played for this long past their end are given back.
    static constexpr int64_t IdleNanos = 30'000'000'000LL;

    static std::shared_ptr<AudioClip> LoadResource(const std::filesystem::path& file, const std::string& resourcePath);
    // A silent clip of a given length, for tests and tools.
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float lengthSeconds, int frequency = 22050);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples, int frequency);

    // The clip's name is its file name without extension.
    const std::string& Name() const { return name; }
    float Length() const { return frequency > 0 ? static_cast<float>(frames) / frequency : 0.0f; }
    int Frequency() const { return frequency; }
    // The samples, read from the file if they are not in memory; safe from any thread.
    std::shared_ptr<const std::vector<float>> Pcm() const;
    // The same for the game's thread, valid until its next ReleaseIdle.
    const std::vector<float>& Samples() const { return *Pcm(); }
    bool SamplesLoaded() const;
    // The clip is played at `nowNanos`: its samples are read now, on the caller's thread.
    void Played(int64_t nowNanos) const;
    // Gives back the samples of every file clip not played for IdleNanos past its end.
    static void ReleaseIdle(int64_t nowNanos);

    std::string name;
    std::string resourcePath;
    int frequency = 0;

private:
    std::shared_ptr<const std::vector<float>> Read() const;

    size_t frames = 0;
    std::filesystem::path file; // empty: the samples were given and stay
    mutable std::mutex mutex;
    mutable std::shared_ptr<const std::vector<float>> pcm; // guarded by mutex
    mutable int64_t lastPlayed = 0;                         // guarded by mutex
};

} // namespace Engine
