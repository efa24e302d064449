#pragma once
#include <any>
#include <cstdint>
#include <typeinfo>

namespace Trevam::Audio {

// Marks an integer field as a channel number, so that content tools can offer the channel
// names instead of a bare number. It changes nothing at run time.
class ChannelSelectorAttribute {
public:
    // Only a 32-bit integer can be a channel number.
    static bool Match(const std::any& value) { return value.has_value() && value.type() == typeid(int32_t); }
};

} // namespace Trevam::Audio
