#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Component;

// Maps the type names content writes to component factories.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <typename T> static bool Register(const std::string& name) {
        Add(name, typeid(T), [] { return std::unique_ptr<Component>(new T()); });
        return true;
    }
    static void Add(const std::string& name, std::type_index type, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    // The registered name of a component's type, or its C++ name when unregistered.
    static std::string NameOf(const Component& component);
    static std::string NameOf(std::type_index type);

private:
    struct Entry {
        Factory factory;
        std::type_index type;
    };
    static std::map<std::string, Entry>& Entries();
    static std::map<std::type_index, std::string>& Names();
};

} // namespace Engine

// Registers a component type under a name, from its .cpp file.
#define ENGINE_COMPONENT(Type, Name) \
    static const bool engineComponentRegistered_##Type = ::Engine::ComponentRegistry::Register<Type>(Name)
