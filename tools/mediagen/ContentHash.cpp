#include "tools/mediagen/ContentHash.h"

#include <cstdint>
#include <cstdio>

namespace MediaGen {

std::string ContentHash::Of(std::string_view text) {
    // FNV-1a, 64 bits: collisions between two recipes of one manifest are not a concern.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace MediaGen
