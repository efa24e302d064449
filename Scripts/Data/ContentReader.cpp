#include "Scripts/Data/ContentReader.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Trevam::Data {

using Engine::JsonNode;

std::vector<JsonNode> ContentReader::Array(const JsonNode& parent, const std::string& key, Count count) {
    auto array = parent[key];
    array.Expect(nlohmann::json::value_t::array, "an array");
    if (count == Count::AtLeastOne && array.Size() == 0) array.Fail("must hold at least one entry");
    return array.Elements();
}

std::vector<std::string> ContentReader::Strings(const JsonNode& parent, const std::string& key, Count count) {
    std::vector<std::string> out;
    for (const auto& element : Array(parent, key, count))
        out.push_back(element.As<std::string>());
    return out;
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

Engine::Color ContentReader::ReadColor(const JsonNode& record, const std::string& key) {
    const auto field = record[key];
    std::vector<float> channels;
    if (field.IsString()) {
        const auto text = field.As<std::string>();
        const bool shaped =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!shaped) field.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        for (size_t i = 1; i < text.size(); i += 2)
            channels.push_back(static_cast<float>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])) / 255.0f);
    } else if (field.IsArray()) {
        if (field.Size() != 3 && field.Size() != 4)
            field.Fail("expected a colour as three or four numbers from 0 to 1 (r, g, b[, a])");
        for (const auto& element : field.Elements()) {
            const float value = element.As<float>();
            if (value < 0.0f || value > 1.0f) element.Fail("a colour channel must lie between 0 and 1");
            channels.push_back(value);
        }
    } else {
        field.Fail("expected a colour as \"#RRGGBB\" or as [r, g, b, a]");
    }
    if (channels.size() == 3) channels.push_back(1.0f);
    return {channels[0], channels[1], channels[2], channels[3]};
}

void ContentReader::CheckKeys(const JsonNode& node, std::span<const char* const> inherited,
                              std::initializer_list<const char*> own) {
    for (const auto& [key, member] : node.Members()) {
        // A named copy, since not every compiler lets a lambda capture a structured binding.
        const std::string& name = key;
        const auto same = [&name](const char* known) { return name == known; };
        if (std::none_of(inherited.begin(), inherited.end(), same) &&
            std::none_of(own.begin(), own.end(), same))
            member.Fail("unknown field \"" + name + "\"");
    }
}

void ContentReader::Warn(const JsonNode& node, const std::string& problem) {
    Engine::Log::Warning(node.File() + ": " + node.Where() + ": " + problem);
}

} // namespace Trevam::Data
