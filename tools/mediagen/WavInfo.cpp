/*
 * Reads and writes WAV files as whole byte buffers. Read walks the RIFF chunks, taking the format
 * from "fmt " and the length, peak and optional samples from "data", whose layout it can only
 * interpret once the format is known. Write builds a fixed 44-byte header followed by mono 16-bit
 * samples, which Read can parse back.
 */
#include "tools/mediagen/WavInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace MediaGen {

namespace {
uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
    // bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file, bool withSamples) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false, haveData = false;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        // A declared size beyond the end of the file is cut to the bytes present, which keeps the
        // reads below inside the buffer. The loop condition guarantees that the subtraction
        // doesn't wrap.
        const size_t size = std::min<size_t>(Le32(&bytes[pos + 4]), bytes.size() - pos - 8);
        const unsigned char* body = &bytes[pos + 8];
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            info.format = Le16(body);
            info.channels = Le16(body + 2);
            info.rate = static_cast<int>(Le32(body + 4));
            info.bits = Le16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0 && haveFormat) {
            haveData = true;
            if (info.channels > 0 && info.bits == 16) {
                // A frame holds one 2-byte sample per channel: 400 bytes of stereo make 100
                // frames. For other bit depths, frames and peak stay 0.
                info.frames = static_cast<long>(size / (2 * info.channels));
                if (withSamples) info.samples.reserve(info.frames);
                for (size_t i = 0; i + 1 < size; i += 2) {
                    const double sample = static_cast<int16_t>(Le16(body + i)) / 32768.0;
                    info.peak = std::max(info.peak, sample < 0 ? -sample : sample);
                    // Samples are interleaved, so in stereo the even indices 0, 2, 4 belong to the
                    // first channel; peak still covers both.
                    if (withSamples && (i / 2) % info.channels == 0) info.samples.push_back(float(sample));
                }
            }
        }
        // RIFF pads chunks to an even length without counting the pad byte: a size of 5 advances 8
        // + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return info;
}

void WavInfo::Write(const std::filesystem::path& file, const std::vector<float>& samples, int rate) {
    std::string bytes;
    const auto le = [&](uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    bytes += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
    le(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    le(16, 4);
    le(1, 2); // integer PCM
    le(1, 2); // mono
    le(static_cast<uint32_t>(rate), 4);
    le(static_cast<uint32_t>(rate) * 2, 4);
    le(2, 2);
    le(16, 2);
    bytes += "data";
    le(dataSize, 4);
    for (const float s : samples) {
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 within int16_t, where 32768 would overflow.
        le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))), 2);
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

} // namespace MediaGen
