#pragma once
#include <cstdint>
#include <string>
#include <variant>

// One saved value with the type it was written as; a typed read of another type sees
// no value.
struct PrefsValue {
    enum class Type { Text, Int, Float };

    std::variant<std::string, std::int32_t, float> data;

    Type GetType() const { return static_cast<Type>(data.index()); }
    // How observers (the headless trace) see the value: text as is, numbers in the
    // plain form with a point and the shortest digits that read back exactly.
    std::string ToText() const;

    // The type's name as the store file keeps it.
    static const char* TypeName(Type type);
};
