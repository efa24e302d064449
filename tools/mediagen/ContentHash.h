#pragma once
#include <string>
#include <string_view>

namespace MediaGen {

// A short fingerprint of everything that decides an output, to tell whether the output
// on disk is still the one the manifest asks for. Not a security measure.
class ContentHash {
public:
    static std::string Of(std::string_view text);
};

} // namespace MediaGen
