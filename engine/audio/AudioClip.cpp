#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/json/ContentError.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace Engine {

namespace {
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

namespace {
// The parts of a WAV file, 16-bit PCM or 8-bit mu-law (half the size, for a download: the
// browser's voices), checked, pointing into its bytes; throws ContentError naming the fault.
struct Wave {
    int channels = 0, rate = 0;
    bool muLaw = false;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t FrameBytes() const { return (muLaw ? 1 : 2) * size_t(channels); }
    // Sample `i` (frames times channels) as -1 to 1.
    float Sample(size_t i) const {
        if (!muLaw) return static_cast<int16_t>(Le16(data + 2 * i)) / 32768.0f;
        // G.711: the byte is stored inverted; sign, three exponent bits, four mantissa bits.
        const unsigned char u = static_cast<unsigned char>(~data[i]);
        const int magnitude = (((u & 0x0F) << 3) + 0x84) << ((u >> 4) & 0x07);
        return float((u & 0x80) ? 0x84 - magnitude : magnitude - 0x84) / 32768.0f;
    }
};

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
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
    return bytes;
}

Wave Parse(const std::vector<unsigned char>& bytes, const std::string& display) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw ContentError(display, "header", "not a RIFF WAVE file");
    int bits = 0, format = 0;
    Wave w;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        uint32_t size = Le32(&bytes[pos + 4]);
        const unsigned char* body = &bytes[pos + 8];
        size_t avail = bytes.size() - pos - 8;
        if (size > avail) size = static_cast<uint32_t>(avail);
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            format = Le16(body);
            w.channels = Le16(body + 2);
            w.rate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            w.data = body;
            w.dataSize = size;
        }
        pos += 8 + size + (size & 1);
    }
    w.muLaw = format == 7 && bits == 8;
    if ((!(format == 1 && bits == 16) && !w.muLaw) || w.channels < 1 || w.rate <= 0)
        throw ContentError(display, "fmt", "only 16-bit PCM and 8-bit mu-law WAV are supported");
    if (!w.data) throw ContentError(display, "data", "has no sample data");
    return w;
}
} // namespace

namespace {
// Every clip read from a file, for giving back the samples of those not heard for a while.
struct FileClips {
    std::mutex mutex;
    std::vector<std::weak_ptr<const AudioClip>> clips;
};
FileClips& Registry() {
    static FileClips r;
    return r;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::filesystem::path& file, const std::string& resourcePath) {
    const auto w = Parse(ReadBytes(file), resourcePath + ".wav");
    auto clip = std::make_shared<AudioClip>();
    clip->name = file.stem().string();
    clip->resourcePath = resourcePath;
    clip->frequency = w.rate;
    clip->frames = w.dataSize / w.FrameBytes();
    clip->file = file;
    auto& r = Registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.clips, [](const auto& c) { return c.expired(); });
    r.clips.push_back(clip);
    return clip;
}

std::shared_ptr<const std::vector<float>> AudioClip::Pcm() const {
    std::lock_guard lock(mutex);
    if (!pcm) pcm = Read();
    return pcm;
}

bool AudioClip::SamplesLoaded() const {
    std::lock_guard lock(mutex);
    return pcm != nullptr;
}

void AudioClip::Played(int64_t nowNanos) const {
    std::lock_guard lock(mutex);
    lastPlayed = nowNanos;
    if (!pcm) pcm = Read();
}

void AudioClip::ReleaseIdle(int64_t nowNanos) {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    {
        auto& r = Registry();
        std::lock_guard lock(r.mutex);
        for (const auto& c : r.clips)
            if (auto clip = c.lock()) clips.push_back(std::move(clip));
    }
    for (const auto& clip : clips) {
        std::lock_guard lock(clip->mutex);
        const auto end = clip->lastPlayed + static_cast<int64_t>(double(clip->Length()) * 1e9);
        // A mixer still playing it holds its own reference to the samples.
        if (clip->pcm && nowNanos - end > IdleNanos) clip->pcm.reset();
    }
}

std::shared_ptr<const std::vector<float>> AudioClip::Read() const {
    // Checked when loaded; a file changed or gone since then plays as silence of its length.
    auto read = std::make_shared<std::vector<float>>(frames, 0.0f);
    if (file.empty()) return read;
    try {
        const auto bytes = ReadBytes(file); // the parts point into it
        const auto w = Parse(bytes, resourcePath + ".wav");
        const size_t count = std::min(frames, w.dataSize / w.FrameBytes());
        for (size_t f = 0; f < count; ++f) {
            float sum = 0;
            for (int c = 0; c < w.channels; ++c)
                sum += w.Sample(f * size_t(w.channels) + size_t(c));
            (*read)[f] = sum / float(w.channels);
        }
    } catch (const ContentError& e) {
        Log::Warning(std::string("Cannot read the sound ") + e.what());
    }
    return read;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float lengthSeconds, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    clip->frames = static_cast<size_t>(lengthSeconds * frequency + 0.5f);
    clip->pcm = std::make_shared<std::vector<float>>(clip->frames, 0.0f);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->frequency = frequency;
    clip->frames = samples.size();
    clip->pcm = std::make_shared<std::vector<float>>(std::move(samples));
    return clip;
}

} // namespace Engine
