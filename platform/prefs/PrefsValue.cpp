#include "platform/prefs/PrefsValue.h"

#include <charconv>

std::string PrefsValue::ToText() const {
    switch (GetType()) {
    case Type::Text:
        return std::get<std::string>(data);
    case Type::Int:
        return std::to_string(std::get<std::int32_t>(data));
    case Type::Float: {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(data));
        return std::string(buffer, result.ptr);
    }
    }
    return {};
}

const char* PrefsValue::TypeName(Type type) {
    switch (type) {
    case Type::Text:
        return "text";
    case Type::Int:
        return "int";
    case Type::Float:
        return "float";
    }
    return "";
}
