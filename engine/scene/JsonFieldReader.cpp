/*
 * Fills C++ fields from a JSON object, reporting each problem at the node where it occurs.
 * FieldVisitor calls Enter or EnterIndex to step down to a child node, a Value overload to read
 * it, and Leave to step back up. The stack holds the nodes from the root to the current one and
 * needs runs parallel to it, while usedKeys has one set per open record. Unknown keys can only be
 * told once a record has been read, so EndRecord checks nested records and the caller must call
 * Finish for the outermost object.
 */
#include "engine/scene/JsonFieldReader.h"

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/scene/Template.h"

#include <cstdio>

namespace Engine {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(JsonNode node, const ObjectBuilder::Context& context, GameObject* self,
                                 std::set<std::string> ignoredKeys)
    : context(context), self(self), ignored(std::move(ignoredKeys)) {
    node.Expect(json::value_t::object, "an object");
    stack.push_back(node);
    needs.push_back(Need::Required);
    // Seeding the root's set with the ignored keys keeps CheckUsed from reporting them; nested
    // records start with an empty set and get no such exemption.
    usedKeys.emplace_back(ignored);
}

void JsonFieldReader::Finish() { CheckUsed(stack.front(), usedKeys.front()); }

void JsonFieldReader::CheckUsed(const JsonNode& object, const std::set<std::string>& used) const {
    for (auto& [key, child] : object.Members())
        if (!used.count(key)) child.Fail("unknown field \"" + key + "\"");
}

// Pushes only when it returns true, because FieldVisitor::Field skips Leave after a false result;
// a push on the other path would leave the stacks out of step.
bool JsonFieldReader::Enter(const char* name, Need need) {
    auto child = Current().Find(name);
    usedKeys.back().insert(name);
    if (!child) {
        if (need != Need::Optional) Current().Fail("missing field \"" + std::string(name) + "\"");
        return false;
    }
    stack.push_back(*child);
    needs.push_back(need);
    return true;
}

void JsonFieldReader::Leave() {
    stack.pop_back();
    needs.pop_back();
}

size_t JsonFieldReader::BeginArray() {
    // An explicit null counts as an empty array and so clears the field's default, unlike a
    // missing key, which keeps it. AtLeastOne covers the outer array only, since EnterIndex pushes
    // Required: [[]] passes with its one, empty, entry.
    const bool needsOne = needs.back() == Need::AtLeastOne;
    if (Current().IsNull() && !needsOne) return 0;
    Current().Expect(json::value_t::array, "an array");
    if (needsOne && Current().Size() == 0) Current().Fail("must hold at least one entry");
    return Current().Size();
}

void JsonFieldReader::EnterIndex(size_t index) {
    stack.push_back(Current().At(index));
    needs.push_back(Need::Required);
}

void JsonFieldReader::BeginRecord() {
    Current().Expect(json::value_t::object, "an object");
    usedKeys.emplace_back();
}

void JsonFieldReader::EndRecord() {
    CheckUsed(Current(), usedKeys.back());
    usedKeys.pop_back();
}

bool JsonFieldReader::IsNullValue() { return Current().IsNull(); }

void JsonFieldReader::Value(bool& v) { v = Current().As<bool>(); }
void JsonFieldReader::Value(int& v) { v = Current().As<int>(); }
void JsonFieldReader::Value(float& v) { v = Current().As<float>(); }
void JsonFieldReader::Value(double& v) { v = Current().As<double>(); }
void JsonFieldReader::Value(std::string& v) { v = Current().As<std::string>(); }

std::vector<float> JsonFieldReader::Floats(const JsonNode& node, size_t minCount, size_t maxCount) {
    node.Expect(json::value_t::array, "an array of numbers");
    // Both bounds are inclusive. For 2 to 3 numbers, an array of four gives "expected 2 to 3
    // numbers, found 4".
    if (node.Size() < minCount || node.Size() > maxCount)
        node.Fail("expected " + std::to_string(minCount) + (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) +
                  " numbers, found " + std::to_string(node.Size()));
    std::vector<float> out;
    for (auto& e : node.Elements()) out.push_back(e.As<float>());
    return out;
}

void JsonFieldReader::Value(Vector2& v) {
    auto f = Floats(Current(), 2, 2);
    v = {f[0], f[1]};
}

void JsonFieldReader::Value(Vector3& v) {
    auto f = Floats(Current(), 2, 3);
    // Two numbers are enough: [1, 2] becomes (1, 2, 0).
    v = {f[0], f[1], f.size() > 2 ? f[2] : 0.0f};
}

void JsonFieldReader::Value(Color& v) {
    const JsonNode& node = Current();
    if (node.IsString()) {
        std::string s = node.As<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        int n = 0;
        // The length picks the pattern and n counts the pairs converted. "#FF8000" gives 255, 128,
        // 0 with alpha left at 255, so about (1, 0.502, 0, 1); "#FF80GG" has the right length but
        // stops at n = 2 and is refused.
        if (s.size() == 7 || s.size() == 9)
            n = std::sscanf(s.c_str(), s.size() == 7 ? "#%02x%02x%02x" : "#%02x%02x%02x%02x", &r, &g, &b, &a);
        if ((s.size() == 7 && n != 3) || (s.size() == 9 && n != 4) || (s.size() != 7 && s.size() != 9))
            node.Fail("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // Array components are taken as written, without the division by 255, so [1, 0.5, 0] is an
    // opaque orange.
    auto f = Floats(node, 3, 4);
    v = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

namespace {
template <typename T> std::shared_ptr<T> LoadAsset(const JsonNode& node, const char* what) {
    // Null is a valid way to say no asset and replaces any default; a path that yields nothing is
    // an error.
    if (node.IsNull()) return nullptr;
    std::string path = node.As<std::string>();
    if (!Resources::IsSafePath(path)) node.Fail("the path \"" + path + "\" leaves the content root");
    std::shared_ptr<T> asset;
    try {
        asset = Resources::LoadOrThrow<T>(path);
    } catch (const ContentError& e) {
        // Reported again on this node, so that the message points to where the asset is referenced
        // and still carries the loader's own reason.
        node.Fail(std::string("cannot use ") + what + " \"" + path + "\": " + e.what());
    }
    if (!asset) node.Fail(std::string("no ") + what + " at \"" + path + "\"");
    return asset;
}
} // namespace

void JsonFieldReader::Value(std::shared_ptr<Sprite>& v) { v = LoadAsset<Sprite>(Current(), "picture"); }
void JsonFieldReader::Value(std::shared_ptr<AudioClip>& v) { v = LoadAsset<AudioClip>(Current(), "sound"); }
void JsonFieldReader::Value(std::shared_ptr<Template>& v) { v = LoadAsset<Template>(Current(), "template"); }

// Takes three forms: "." is the object being read, "./Footer/btnCancel" is looked up as
// "Footer/btnCancel" below it, and anything else must match a key of context.byPath exactly. Null
// gives no object, which each caller handles for itself.
GameObject* JsonFieldReader::ResolveObject(const JsonNode& node) const {
    if (node.IsNull()) return nullptr;
    std::string path = node.As<std::string>();
    if (path == ".") return self;
    if (path.rfind("./", 0) == 0) {
        Transform* t = self->transform()->Find(path.substr(2));
        if (!t) node.Fail("no object \"" + path.substr(2) + "\" under \"" + self->Path() + "\"");
        return t->gameObject();
    }
    auto it = context.byPath.find(path);
    if (it == context.byPath.end()) node.Fail("no object at path \"" + path + "\" in this file");
    return it->second;
}

void JsonFieldReader::Value(GameObject*& v) { v = ResolveObject(Current()); }

void JsonFieldReader::Value(Transform*& v) {
    GameObject* o = ResolveObject(Current());
    v = o ? o->transform() : nullptr;
}

Component* JsonFieldReader::ComponentReference(const std::type_info& type, bool (*accepts)(Component*)) {
    GameObject* o = ResolveObject(Current());
    if (!o) return nullptr;
    // The first component accepted wins, in the order they were attached. The test is a
    // dynamic_cast to the field's type, so derived components match as well; type serves only the
    // error message.
    for (auto& c : o->Components())
        if (accepts(c.get())) return c.get();
    Current().Fail("object \"" + o->Path() + "\" has no " + ComponentRegistry::NameOf(std::type_index(type)));
}

void JsonFieldReader::Value(MethodBinding& v) {
    const JsonNode& node = Current();
    node.CheckKeys({"target", "method"});
    GameObject* target = ResolveObject(node["target"]);
    std::string method = node.Require<std::string>("method");
    if (!target) node.Fail("a method binding needs a target");
    for (auto& c : target->Components()) {
        // Each component fills a fresh table and the first one offering the method is bound. The
        // function is copied into v.call because the table lasts only for this pass.
        MethodTable table;
        c->Methods(table);
        if (auto* fn = table.Find(method)) {
            v.call = *fn;
            v.description = target->Path() + "." + method;
            return;
        }
    }
    node["method"].Fail("no component on \"" + target->Path() + "\" has a method \"" + method + "\"");
}

// Runs after EndRecord but before the field's Leave, so Current() is still the record's own node
// and a broken rule is reported there.
void JsonFieldReader::CheckRecord(const std::function<void(const JsonNode&)>& check) { check(Current()); }

void JsonFieldReader::EnumValue(int& index, const char* const* names, size_t count, const char* what) {
    const JsonNode& node = Current();
    if (node.IsString()) {
        std::string s = node.As<std::string>();
        // A word becomes its position in the list: with names "A" and "B", "B" gives 1. Names must
        // therefore stand in the order of enum values counted from 0. Case matters.
        for (size_t i = 0; i < count; ++i)
            if (s == names[i]) {
                index = static_cast<int>(i);
                return;
            }
        std::string known;
        for (size_t i = 0; i < count; ++i) known += (i ? ", " : "") + std::string(names[i]);
        node.Fail("unknown " + std::string(what) + " \"" + s + "\"" +
                  (known.empty() ? "" : " (one of " + known + ")"));
    }
    index = node.As<int>();
    // With two names 1 passes and 2 is refused; the negative test comes first because the cast to
    // size_t would turn -1 into a huge number. An enum without names accepts any integer, but no
    // word.
    if (count > 0 && (index < 0 || static_cast<size_t>(index) >= count))
        node.Fail(std::string(what) + " " + std::to_string(index) + " is out of range");
}

} // namespace Engine
