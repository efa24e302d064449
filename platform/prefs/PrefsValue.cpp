/*
 * Gives a value's text and a type's stored name, both chosen by the Type that GetType casts from
 * the variant's index.
 */
#include "platform/prefs/PrefsValue.h"

#include "engine/core/FloatText.h"

std::string PrefsValue::ToText() const {
    switch (GetType()) {
    case Type::Text:
        return std::get<std::string>(data);
    case Type::Int:
        return std::to_string(std::get<std::int32_t>(data));
    case Type::Float:
        return Engine::FloatText::Shortest(std::get<float>(data));
    }
    // Reached only when the variant was left without a value by an assignment that threw.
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
