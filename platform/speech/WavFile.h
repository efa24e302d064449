#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A recording the recogniser can hear: a RIFF WAV file of 16-bit PCM, mono, 16 kHz, the
// format the speech model was trained on. Anything else is refused with a message that
// names the file and says what it holds instead, rather than being heard as noise.
class WavFile {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The samples of `file`; throws Error naming the file for a missing or unusable one.
    static std::vector<int16_t> Read(const std::filesystem::path& file);
    // The same from bytes already in memory; `name` is what errors call them.
    static std::vector<int16_t> Parse(const std::string& bytes, const std::string& name);
    // Writes `samples` as such a file; throws Error naming the file when it cannot.
    static void Write(const std::filesystem::path& file, const std::vector<int16_t>& samples);
};
