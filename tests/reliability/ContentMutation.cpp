/*
 * Makes damaged copies of one JSON text. Malformed copies are cut or spliced as raw text; for the
 * rest the text is parsed, Walk lists a pointer to every value, and the pointers are sorted into
 * overlapping lists of places that suit each kind of damage. Pick thins each list, and each chosen
 * place is changed in a fresh copy, so a text carries one damage only. The input itself must be
 * valid JSON, or the parse throws.
 */
#include "ContentMutation.h"

#include <algorithm>
#include <random>

using nlohmann::json;

namespace {

using Kind = ContentMutation::Kind;

// Every value of the document with its pointer, parents before children.
void Walk(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it)
            Walk(it.value(), at / it.key(), out);
    if (value.is_array())
        for (size_t i = 0; i < value.size(); ++i)
            Walk(value[i], at / i, out);
}

// The same choice on every run, whatever the file.
template <typename T> std::vector<T> Pick(std::vector<T> all, size_t count, size_t seed) {
    std::mt19937 random(static_cast<unsigned>(seed));
    std::shuffle(all.begin(), all.end(), random);
    // Cutting after the shuffle spreads the choice over the whole document; without it the first
    // places, nearest the root, would always win.
    if (all.size() > count) all.resize(count);
    return all;
}

// Each branch answers with a different JSON type from the one it was given; null falls through to
// the object at the end.
json OtherType(const json& value) {
    if (value.is_string()) return 42;
    if (value.is_number()) return "forty-two";
    if (value.is_boolean()) return "yes";
    if (value.is_object()) return json::array({1, 2});
    if (value.is_array()) return json::object({{"a", 1}});
    return json::object();
}

// A string counts as a path only if a file stands behind it: "Config/GameData" does when
// Config/GameData.json exists under the root. The error_code form keeps odd text from throwing.
bool IsResourcePath(const std::string& text, const std::filesystem::path& root) {
    if (text.empty() || text.find('/') == std::string::npos || text.find(' ') != std::string::npos)
        return false;
    for (const char* extension : {".json", ".png", ".wav"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(root / (text + extension), ec)) return true;
    }
    return false;
}

// Members whose string names something that must exist: a component type, a node kind, an
// action, a template, a jump target.
bool NamesSomething(const json::json_pointer& at) {
    // The root's pointer has no last part, and asking for it would throw.
    if (at.empty()) return false;
    const std::string& key = at.back();
    return key == "type" || key == "kind" || key == "action" || key == "template" || key == "next";
}

} // namespace

// The sweep's tallies are keyed by these texts, so two kinds with the same text would be counted
// as one.
const char* ContentMutation::KindName(Kind kind) {
    switch (kind) {
    case Kind::MalformedJson:
        return "malformed JSON";
    case Kind::WrongType:
        return "wrong type";
    case Kind::MissingField:
        return "missing field";
    case Kind::UnknownField:
        return "unknown field";
    case Kind::UnknownName:
        return "unknown name";
    case Kind::PathOutsideRoot:
        return "path outside the content root";
    }
    return "?";
}

std::vector<ContentMutation> ContentMutation::Of(const std::string& text, const std::filesystem::path& root,
                                                 size_t perKind) {
    std::vector<ContentMutation> out;
    // The seed comes from the text, so editing a file can change which places are picked. Each
    // kind adds its own offset to get a shuffle of its own.
    const size_t seed = std::hash<std::string>{}(text);

    for (size_t cut : {text.size() / 3, text.size() * 2 / 3})
        out.push_back(
            {Kind::MalformedJson, "cut after byte " + std::to_string(cut), text.substr(0, cut), true, {}});
    // Right after the opening brace nothing can be inside a string.
    const size_t open = text.find('{') + 1;
    // {"a": 1} becomes {}"a": 1}: a complete object with more text after it, which no JSON parser
    // may accept.
    out.push_back({Kind::MalformedJson,
                   "a stray brace after the first",
                   text.substr(0, open) + "}" + text.substr(open),
                   true,
                   {}});
    out.push_back({Kind::MalformedJson, "a trailing comma", text + ",", true, {}});

    const json document = json::parse(text);
    std::vector<json::json_pointer> all;
    Walk(document, json::json_pointer(), all);
    std::vector<json::json_pointer> values, members, objects, strings;
    for (const auto& at : all) {
        const json& value = document.at(at);
        if (!at.empty()) values.push_back(at);
        // Array elements are left out here: only a member of an object can be a missing field.
        if (!at.empty() && document.at(at.parent_pointer()).is_object()) members.push_back(at);
        if (value.is_object()) objects.push_back(at);
        if (value.is_string()) strings.push_back(at);
    }
    auto changed = [&](const json::json_pointer& at, const json& replacement) {
        json copy = document;
        copy.at(at) = replacement;
        // The indent puts values on lines of their own, so the damaged text stays readable.
        return copy.dump(1);
    };

    for (const auto& at : Pick(values, perKind, seed))
        out.push_back({Kind::WrongType,
                       at.to_string() + " of another type",
                       changed(at, OtherType(document.at(at))),
                       false,
                       {}});
    for (const auto& at : Pick(members, perKind, seed + 1)) {
        json copy = document;
        copy.at(at.parent_pointer()).erase(at.back());
        out.push_back({Kind::MissingField, at.to_string() + " left out", copy.dump(1), false, {}});
    }
    for (const auto& at : Pick(objects, perKind, seed + 2)) {
        json copy = document;
        copy.at(at)["unknownField"] = 1;
        out.push_back(
            {Kind::UnknownField, at.to_string() + " with an unknown field", copy.dump(1), true, {}});
    }
    std::vector<json::json_pointer> named, paths;
    for (const auto& at : strings) {
        // The path test comes first, so a "template" member that names an existing file is damaged
        // as a path and not as an unknown name.
        if (IsResourcePath(document.at(at).get<std::string>(), root))
            paths.push_back(at);
        else if (NamesSomething(at))
            named.push_back(at);
    }
    for (const auto& at : Pick(named, perKind, seed + 3))
        out.push_back(
            {Kind::UnknownName, at.to_string() + " naming nothing", changed(at, "NoSuchName"), true, {}});
    for (const auto& at : Pick(paths, perKind, seed + 4)) {
        const auto path = document.at(at).get<std::string>();
        // Components name the dialogue trees they will run as text: the tree, and its
        // path, are only looked at when the chat starts.
        const bool tree = path.rfind("Dialogue/", 0) == 0;
        // Both replacements leave the root, one by climbing and one by an absolute path. For a
        // dialogue tree mustFail is false and laterPath carries the replacement, so the test can
        // try to load it.
        for (std::string outside : {"../../../" + path, std::string("/etc/passwd")})
            out.push_back({Kind::PathOutsideRoot, at.to_string() + " as " + outside, changed(at, outside),
                           !tree, tree ? outside : std::string()});
    }
    return out;
}
