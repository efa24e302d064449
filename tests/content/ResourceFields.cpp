/*
 * Walks a JSON document depth first and records each string held under a known resource key, with
 * its kind and a slash-separated pointer to its place. Find starts at the root with an empty
 * pointer, and Walk appends to one output list shared by the whole recursion, so the refs come out
 * in the order of the walk.
 */
#include "ResourceFields.h"

#include <map>

namespace {
const std::map<std::string, ResourceFields::Kind>& FieldKinds() {
    using K = ResourceFields::Kind;
    static const std::map<std::string, K> kinds{
        {"spriteMain", K::Picture},   {"spriteSecondary", K::Picture}, {"spriteTint", K::Picture},
        {"spriteShadow", K::Picture}, {"sprite", K::Picture},          {"spriteMatch", K::Picture},
        {"audio", K::Clip},           {"clipQuestion", K::Clip},       {"clipQuestionAux", K::Clip},
        {"clipAnswer", K::Clip},      {"prefabObj", K::Template},      {"prefabPack", K::Template},
        {"objFood", K::Template},     {"Anchors", K::Template},
    };
    return kinds;
}

void Walk(const nlohmann::json& value, const std::string& pointer, std::vector<ResourceFields::Ref>& out) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            const auto kind = FieldKinds().find(it.key());
            // A known key whose value is not a string is walked like any other value: a null clip
            // adds nothing, while an object or array is still searched for known keys inside it.
            if (kind != FieldKinds().end() && it.value().is_string())
                out.push_back({kind->second, it.value().get<std::string>(), pointer + "/" + it.key()});
            else
                Walk(it.value(), pointer + "/" + it.key(), out);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            Walk(value[i], pointer + "/" + std::to_string(i), out);
    }
}
} // namespace

std::vector<ResourceFields::Ref> ResourceFields::Find(const nlohmann::json& document) {
    std::vector<Ref> out;
    Walk(document, "", out);
    return out;
}
