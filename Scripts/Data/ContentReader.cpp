/*
 * Extends the engine's JSON field reader with the rules for game content: how a null field counts,
 * how colours are written, and how paths become loaded resources. Enter decides whether a named
 * field has a value to read, and the Value overloads then convert the current node. Bad content
 * goes to Fail, which throws and so ends the read, while Warn only logs and lets loading go on.
 */
#include "Scripts/Data/ContentReader.h"

#include "engine/core/Log.h"
#include "engine/scene/ObjectBuilder.h"

#include <algorithm>
#include <vector>

namespace Trevam::Data {

using Engine::JsonNode;

namespace {
// Records name no objects, so nothing is there for a reference to find.
const Engine::ObjectBuilder::Context NoObjects;

// Returns -1 for a character that is not a hex digit; the colour check rejects those before any
// channel is computed.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

ContentReader::ContentReader(const JsonNode& root) : Engine::JsonFieldReader(root, NoObjects, nullptr) {
}

bool ContentReader::Enter(const char* name, Need need) {
    // A null stands for a field left out: it keeps its default, or is missing when needed.
    auto child = Current().Find(name);
    if (child && child->IsNull()) {
        // Every need other than Optional treats a null as missing.
        if (need != Need::Optional) Current().Fail("missing field \"" + std::string(name) + "\"");
        // The base reader still enters the field by name, and Leave at once undoes that step so
        // Current() is the record again. Returning false keeps the default.
        Engine::JsonFieldReader::Enter(name, Need::Optional);
        Leave();
        return false;
    }
    return Engine::JsonFieldReader::Enter(name, need);
}

// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with channels from 0 to 1.
void ContentReader::Value(Engine::Color& v) {
    const auto& field = Current();
    std::vector<float> channels;
    if (field.IsString()) {
        const auto text = field.As<std::string>();
        // The length and every digit are checked first, so the loop below can take the digits in
        // pairs without running past the end.
        const bool shaped =
            (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            std::all_of(text.begin() + 1, text.end(), [](char c) { return HexDigit(c) >= 0; });
        if (!shaped) field.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
        // "#FF8000" is read as the pairs FF, 80 and 00, or 255, 128 and 0, giving about 1.0, 0.502
        // and 0.0.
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
    // A colour without alpha is opaque. Since Fail does not return, three or four channels are
    // present here, and the indexing below stays in range.
    if (channels.size() == 3) channels.push_back(1.0f);
    v = {channels[0], channels[1], channels[2], channels[3]};
}

// The word passed here and in the next two overloads only names the kind of resource in error
// messages; the type argument decides what is loaded.
void ContentReader::Value(std::shared_ptr<Engine::Sprite>& v) {
    v = Resource<Engine::Sprite>("picture");
}
void ContentReader::Value(std::shared_ptr<Engine::AudioClip>& v) {
    v = Resource<Engine::AudioClip>("clip");
}
void ContentReader::Value(std::shared_ptr<Engine::Template>& v) {
    v = Resource<Engine::Template>("template");
}

void ContentReader::Warn(const JsonNode& node, const std::string& problem) {
    Engine::Log::Warning(node.File() + ": " + node.Where() + ": " + problem);
}

} // namespace Trevam::Data
