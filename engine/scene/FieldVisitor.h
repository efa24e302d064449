#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Sprite;
class AudioClip;
class Template;
class GameObject;
class Transform;
class Component;
class JsonNode;

// Names for an enum's values, so content can write them as words. Specialise with
//   template <> struct Engine::EnumNames<MyEnum> { static constexpr std::array names{"A", "B"}; };
// `what` names the kind of value in errors ("unknown question type ..."); without it, "value".
template <typename E> struct EnumNames {
    static constexpr std::array<const char*, 0> names{};
};

template <typename E>
concept NamesItsKind = requires { EnumNames<E>::what; };

// A method content binds to by name (a button's click, for example).
struct MethodBinding {
    std::function<void()> call;
    std::string description;
    void operator()() const {
        if (call) call();
    }
};

template <typename T>
concept HasFields = requires(T& t, class FieldVisitor& v) { t.Fields(v); };

// Rules that span a record's fields, checked once they are all read, against where the record
// came from so that a broken rule names its place: `void Check(const Engine::JsonNode&) const`.
template <typename T>
concept HasChecks = requires(const T& t, const JsonNode& node) { t.Check(node); };

// Visits the fields a component (or a plain record) exposes to content. A loader
// implements it to set fields from a file; the same Fields() then serves every loader.
//   void Fields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("btnCancel", btnCancel); }
//   v.Required("id", id); v.AtLeastOne("items", items);   // for records that content must fill in
class FieldVisitor {
public:
    // Optional fields keep their default when missing; an AtLeastOne array must also be non-empty,
    // for a pool that deals from an empty array has nothing to give.
    enum class Need { Optional, Required, AtLeastOne };

    virtual ~FieldVisitor() = default;

    template <typename T> void Field(const char* name, T& value, Need need = Need::Optional) {
        if (!Enter(name, need)) return;
        Value(value);
        Leave();
    }
    template <typename T> void Required(const char* name, T& value) { Field(name, value, Need::Required); }
    template <typename T> void AtLeastOne(const char* name, T& value) {
        Field(name, value, Need::AtLeastOne);
    }

    virtual void Value(bool& v) = 0;
    virtual void Value(int& v) = 0;
    virtual void Value(float& v) = 0;
    virtual void Value(double& v) = 0;
    virtual void Value(std::string& v) = 0;
    virtual void Value(Vector2& v) = 0;
    virtual void Value(Vector3& v) = 0;
    virtual void Value(Color& v) = 0;
    virtual void Value(std::shared_ptr<Sprite>& v) = 0;
    virtual void Value(std::shared_ptr<AudioClip>& v) = 0;
    virtual void Value(std::shared_ptr<Template>& v) = 0;
    virtual void Value(GameObject*& v) = 0;
    virtual void Value(Transform*& v) = 0;
    virtual void Value(MethodBinding& v) = 0;

    template <typename T>
        requires std::derived_from<T, Component>
    void Value(T*& v) {
        Component* found = ComponentReference(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        v = dynamic_cast<T*>(found);
    }

    template <typename T>
        requires std::is_enum_v<T>
    void Value(T& v) {
        const auto& names = EnumNames<T>::names;
        int index = static_cast<int>(v);
        const char* what = "value";
        if constexpr (NamesItsKind<T>) what = EnumNames<T>::what;
        EnumValue(index, names.data(), names.size(), what);
        v = static_cast<T>(index);
    }

    template <typename T> void Value(std::vector<T>& v) {
        size_t n = BeginArray();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) {
            EnterIndex(i);
            Value(v[i]);
            Leave();
        }
    }

    template <typename T>
        requires HasFields<T> && (!std::derived_from<T, Component>)
    void Value(T& record) {
        BeginRecord();
        record.Fields(*this);
        EndRecord();
        if constexpr (HasChecks<T>) CheckRecord([&record](const JsonNode& node) { record.Check(node); });
    }

    template <typename T>
        requires HasFields<T> && (!std::derived_from<T, Component>)
    void Value(std::shared_ptr<T>& record) {
        if (IsNullValue()) {
            record.reset();
            return;
        }
        if (!record) record = std::make_shared<T>();
        Value(*record);
    }

protected:
    // Whether the field is present; a missing field keeps its default unless it is needed.
    virtual bool Enter(const char* name, Need need) = 0;
    virtual void Leave() = 0;
    virtual size_t BeginArray() = 0;
    virtual void EnterIndex(size_t index) = 0;
    virtual void BeginRecord() = 0;
    virtual void EndRecord() = 0;
    virtual bool IsNullValue() = 0;
    virtual void EnumValue(int& index, const char* const* names, size_t count, const char* what) = 0;
    // Runs a record's own checks on the record just read.
    virtual void CheckRecord(const std::function<void(const JsonNode&)>& check) = 0;
    virtual Component* ComponentReference(const std::type_info& type, bool (*accepts)(Component*)) = 0;
};

} // namespace Engine
