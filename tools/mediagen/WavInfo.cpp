#include "tools/mediagen/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace MediaGen {

namespace {
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
} // namespace

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false, haveData = false;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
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
                info.frames = static_cast<long>(size / (2 * info.channels));
                for (size_t i = 0; i + 1 < size; i += 2) {
                    const double sample = static_cast<int16_t>(Le16(body + i)) / 32768.0;
                    info.peak = std::max(info.peak, sample < 0 ? -sample : sample);
                }
            }
        }
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) return std::nullopt;
    return info;
}

} // namespace MediaGen
