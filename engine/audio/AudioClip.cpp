#include "engine/audio/AudioClip.h"

#include "engine/json/ContentError.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Engine {

namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& file, const std::string& resourcePath) {
    const std::string display = resourcePath + ".wav";
    // One read of the whole file: sounds are read at every scene load, and a character at a
    // time is slow enough to show in a day of play.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> bytes;
    if (in) {
        const auto length = static_cast<std::streamoff>(in.tellg());
        if (length > 0) {
            bytes.resize(static_cast<size_t>(length));
            in.seekg(0);
            in.read(reinterpret_cast<char*>(bytes.data()), length);
            bytes.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
        }
    }
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw ContentError(display, "header", "not a RIFF WAVE file");
    int channels = 0, rate = 0, bits = 0, format = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        uint32_t size = Le32(&bytes[pos + 4]);
        const unsigned char* body = &bytes[pos + 8];
        size_t avail = bytes.size() - pos - 8;
        if (size > avail) size = static_cast<uint32_t>(avail);
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            format = Le16(body);
            channels = Le16(body + 2);
            rate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            data = body;
            dataSize = size;
        }
        pos += 8 + size + (size & 1);
    }
    if (format != 1 || bits != 16 || channels < 1 || rate <= 0)
        throw ContentError(display, "fmt", "only 16-bit PCM WAV is supported");
    if (!data) throw ContentError(display, "data", "has no sample data");
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->resourcePath = resourcePath;
    clip->frequency = rate;
    size_t frames = dataSize / (2 * channels);
    clip->samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += static_cast<int16_t>(Le16(data + 2 * (f * channels + c))) / 32768.0f;
        clip->samples[f] = sum / channels;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    clip->samples.assign(static_cast<size_t>(lengthSeconds * frequency + 0.5f), 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    clip->samples = std::move(samples);
    return clip;
}

} // namespace Engine
