/*
 * Turns mono 16-bit PCM sound at the recogniser's rate into WAV bytes and back. Reading loads the
 * whole file into memory, then walks its chunks until the sound is found; the format chunk has to
 * come first, since it decides whether the sound is accepted. Nothing is resampled or mixed down:
 * any other format ends in an Error that names the file. Writing puts out one fixed header and
 * then the samples.
 */
#include "platform/speech/WavFile.h"

#include "platform/speech/AudioInput.h"

#include <fstream>
#include <sstream>

namespace {
// Each byte goes through uint8_t first, because a plain char may be signed and 0xFF would then
// spread ones over the higher bytes. The caller makes sure that at + 3 lies inside `b`.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
} // namespace

std::vector<int16_t> WavFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(file.string() + ": cannot be read (no such file, or no permission)");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Parse(bytes.str(), file.string());
}

std::vector<int16_t> WavFile::Parse(const std::string& b, const std::string& name) {
    const std::string convert = " (convert it with: sox IN.wav -r 16000 -c 1 -b 16 OUT.wav)";
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw Error(name + ": not a WAV file (no RIFF/WAVE header)");
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint64_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        // This check is what lets the format fields below be read without bounds checks of their
        // own. The sound chunk is exempt and is cut to fit instead.
        if (body + size > b.size() && id != "data")
            throw Error(name + ": the \"" + id + "\" chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) throw Error(name + ": the format chunk is too short");
            uint16_t format = Le16(b, body);
            const uint16_t channels = Le16(b, body + 2);
            const uint32_t rate = Le32(b, body + 4);
            const uint16_t bits = Le16(b, body + 14);
            // An extensible header keeps the real format code in the first two bytes of its
            // sub-format, 24 bytes into the chunk.
            if (format == FormatExtensible && size >= 40) format = Le16(b, body + 24);
            if (format != FormatPcm)
                throw Error(name + ": compressed or floating-point audio (format " + std::to_string(format) +
                            "); the recogniser needs 16-bit PCM" + convert);
            if (bits != 16)
                throw Error(name + ": " + std::to_string(bits) +
                            "-bit audio; the recogniser needs 16-bit PCM" + convert);
            if (channels != 1)
                throw Error(name + ": " + std::to_string(channels) + " channels; the recogniser needs mono" +
                            convert);
            if (rate != AudioInput::SampleRate)
                throw Error(name + ": " + std::to_string(rate) + " Hz; the recogniser needs " +
                            std::to_string(AudioInput::SampleRate) + " Hz" + convert);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw Error(name + ": the sound comes before its format chunk");
            // A recorder that was cut off leaves a size that runs past the end; keep what is there.
            const size_t available = std::min<uint64_t>(size, b.size() - body) / 2;
            std::vector<int16_t> samples(available);
            for (size_t i = 0; i < available; ++i)
                samples[i] = int16_t(Le16(b, body + 2 * i));
            return samples;
        }
        // Chunks start on even offsets, so an odd size is followed by a padding byte: a body at 20
        // of size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    throw Error(name + (haveFormat ? ": no sound in it (no data chunk)" : ": no format chunk"));
}

void WavFile::Write(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
    std::ofstream out(file, std::ios::binary);
    const auto le32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(char(v >> (8 * i) & 0xFF));
    };
    const auto le16 = [&](uint16_t v) {
        out.put(char(v & 0xFF));
        out.put(char(v >> 8));
    };
    const uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The size counts all that follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of
    // data header, then the sound.
    le32(36 + bytes);
    out.write("WAVEfmt ", 8);
    le32(16);
    le16(FormatPcm);
    le16(1);
    le32(AudioInput::SampleRate);
    le32(AudioInput::SampleRate * 2);
    le16(2);
    le16(16);
    out.write("data", 4);
    le32(bytes);
    for (auto s : samples)
        le16(uint16_t(s));
    // Closing flushes the buffer, so a late write failure shows in the check below, as a failed
    // open does.
    out.close();
    if (!out) throw Error(file.string() + ": cannot be written");
}
