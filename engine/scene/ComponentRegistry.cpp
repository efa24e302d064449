/*
 * Keeps two maps in step, name to factory and C++ type to name, so content can create components
 * by name and messages can name them.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace Engine {

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Entries() {
    // Built on first use, because ENGINE_COMPONENT registers during static initialisation, whose
    // order across source files is not fixed.
    static std::map<std::string, Entry> entries;
    return entries;
}

std::map<std::type_index, std::string>& ComponentRegistry::Names() {
    static std::map<std::type_index, std::string> names;
    return names;
}

void ComponentRegistry::Add(const std::string& name, std::type_index type, Factory factory) {
    // The last registration of a name wins. A type added under two names can be created by both,
    // but NameOf gives the later one.
    Entries().insert_or_assign(name, Entry{std::move(factory), type});
    Names().insert_or_assign(type, name);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Entries().find(name);
    if (it == Entries().end()) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Has(const std::string& name) { return Entries().count(name) > 0; }

std::string ComponentRegistry::NameOf(std::type_index type) {
    auto it = Names().find(type);
    return it == Names().end() ? std::string(type.name()) : it->second;
}

std::string ComponentRegistry::NameOf(const Component& component) { return NameOf(std::type_index(typeid(component))); }

} // namespace Engine
