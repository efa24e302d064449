/*
 * Reads JSON into nodes that know their place, so that a wrong value is reported with its file and
 * position. ParseFile and ParseText make the root; Find, At, Elements and Members step down from
 * it, each child sharing the document and lengthening the JSON pointer. Checks and conversions end
 * in Fail, which throws a ContentError, so callers get a usable value or an exception.
 */
#include "engine/json/JsonNode.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {

using nlohmann::json;

// value points into the tree that document owns. Each node shares that ownership, so a child stays
// usable after the root node is gone.
JsonNode::JsonNode(std::shared_ptr<const json> document, const json* value, std::shared_ptr<const std::string> file,
                   std::string pointer)
    : document(std::move(document)), value(value), file(std::move(file)), pointer(std::move(pointer)) {}

namespace {
std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

const char* TypeName(json::value_t t) {
    switch (t) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "an object";
    case json::value_t::array: return "an array";
    case json::value_t::string: return "a string";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    default: return "an unknown value";
    }
}
} // namespace

JsonNode JsonNode::ParseText(const std::string& text, const std::string& displayName) {
    auto file = std::make_shared<const std::string>(displayName);
    try {
        auto doc = std::make_shared<const json>(json::parse(text));
        return JsonNode(doc, doc.get(), file, "");
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        auto colon = what.find("]: ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 3);
        // This handler has to stand before the general one, because parse_error derives from
        // json::exception, and only it carries a byte position.
        throw ContentError(displayName, LineColumn(text, e.byte), "malformed JSON (" + reason + ")");
    } catch (const json::exception& e) {
        // A number too large for a double: the parser names the number but not its place, so
        // the place is that of the number's first appearance.
        std::string what = e.what();
        auto colon = what.find("] ");
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        std::string where = "/";
        // The number is the text between the first and last quote of the message. The search gives
        // an index from 0 and LineColumn wants one from 1, hence at + 1: a number at index 5 of
        // the first line is reported at column 6. Without a match the place stays "/".
        if (auto open = what.find('\''), close = what.rfind('\''); open != std::string::npos && close > open + 1)
            if (auto at = text.find(what.substr(open + 1, close - open - 1)); at != std::string::npos)
                where = LineColumn(text, at + 1);
        throw ContentError(displayName, where, "malformed JSON (" + reason + ")");
    }
}

JsonNode JsonNode::ParseFile(const std::filesystem::path& path, const std::string& displayName) {
    // Binary mode prevents newline translation, so reported columns match the bytes in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(displayName, "/", "cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return ParseText(buffer.str(), displayName);
}

// In a JSON pointer "/" separates the steps, so a key holding one must be escaped, and so must the
// escape sign "~". The key "a/b~c" becomes "a~1b~0c". A single pass keeps the "~" of a fresh "~1"
// from being escaped again.
std::string JsonNode::EscapePointerToken(const std::string& token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

void JsonNode::Fail(const std::string& problem) const { throw ContentError(*file, Where(), problem); }

// Numbers are matched loosely: a float request takes any number, and an integer request takes
// signed and unsigned ones, because the parser stores 5 as unsigned and -5 as signed.
JsonNode JsonNode::Expect(json::value_t type, const char* what) const {
    bool ok = value->type() == type ||
              (type == json::value_t::number_float && value->is_number()) ||
              (type == json::value_t::number_integer && value->is_number_integer());
    if (!ok) Fail(std::string("expected ") + what + ", found " + TypeName(value->type()));
    return *this;
}

// Answers false for a value that is not an object, where Find would throw.
bool JsonNode::Has(const std::string& key) const { return value->is_object() && value->contains(key); }

size_t JsonNode::Size() const { return value->is_array() || value->is_object() ? value->size() : 0; }

std::optional<JsonNode> JsonNode::Find(const std::string& key) const {
    Expect(json::value_t::object, "an object");
    auto it = value->find(key);
    // Only an absent key gives nullopt; a key written with null gives a node holding null.
    if (it == value->end()) return std::nullopt;
    return JsonNode(document, &*it, file, pointer + "/" + EscapePointerToken(key));
}

JsonNode JsonNode::operator[](const std::string& key) const {
    auto child = Find(key);
    // Fail throws, so child is set when it is dereferenced below.
    if (!child) Fail("missing field \"" + key + "\"");
    return *child;
}

JsonNode JsonNode::At(size_t index) const {
    Expect(json::value_t::array, "an array");
    if (index >= value->size()) Fail("index " + std::to_string(index) + " is out of range");
    return JsonNode(document, &(*value)[index], file, pointer + "/" + std::to_string(index));
}

std::vector<JsonNode> JsonNode::Elements() const {
    Expect(json::value_t::array, "an array");
    std::vector<JsonNode> out;
    out.reserve(value->size());
    for (size_t i = 0; i < value->size(); ++i)
        out.emplace_back(document, &(*value)[i], file, pointer + "/" + std::to_string(i));
    return out;
}

// The library's default object type keeps its keys sorted, so members come in key order and not in
// the order of the file.
std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
    Expect(json::value_t::object, "an object");
    std::vector<std::pair<std::string, JsonNode>> out;
    for (auto it = value->begin(); it != value->end(); ++it)
        out.emplace_back(it.key(), JsonNode(document, &it.value(), file, pointer + "/" + EscapePointerToken(it.key())));
    return out;
}

// Catches misspelt fields that would otherwise go unnoticed. The error is raised on the unknown
// child itself, so its pointer names that field and not the object around it.
void JsonNode::CheckKeys(std::initializer_list<const char*> allowed) const {
    Expect(json::value_t::object, "an object");
    for (auto it = value->begin(); it != value->end(); ++it) {
        bool known = false;
        for (auto* a : allowed)
            if (it.key() == a) known = true;
        if (!known)
            JsonNode(document, &it.value(), file, pointer + "/" + EscapePointerToken(it.key()))
                .Fail("unknown field \"" + it.key() + "\"");
    }
}

template <> bool JsonNode::As<bool>() const {
    Expect(json::value_t::boolean, "a boolean");
    return value->get<bool>();
}

template <> int JsonNode::As<int>() const {
    if (!value->is_number_integer()) {
        if (value->is_number_float()) {
            double d = value->get<double>();
            // A whole number written as a float is accepted, so 3.0 gives 3 while 3.5 fails. The
            // range is tested before the cast, as converting a double that does not fit in an int
            // is undefined.
            if (std::floor(d) == d && std::fabs(d) < 2147483648.0) return static_cast<int>(d);
        }
        Fail(std::string("expected an integer, found ") + TypeName(value->type()));
    }
    // Read in the wider type first, so that 3000000000 is reported as too large instead of being
    // cut down to some other int.
    auto v = value->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail("integer " + std::to_string(v) + " does not fit in 32 bits");
    return static_cast<int>(v);
}

template <> double JsonNode::As<double>() const {
    // Integers pass too, so a field written as 2 reads as 2.0.
    if (!value->is_number()) Fail(std::string("expected a number, found ") + TypeName(value->type()));
    return value->get<double>();
}

template <> float JsonNode::As<float>() const { return static_cast<float>(As<double>()); }

template <> std::string JsonNode::As<std::string>() const {
    Expect(json::value_t::string, "a string");
    return value->get<std::string>();
}

} // namespace Engine
