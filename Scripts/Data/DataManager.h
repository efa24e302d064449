#pragma once
#include "Scripts/Data/GameDatabase.h"

#include "engine/resources/Resources.h"

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Trevam::Data {

// A database type the registry can hold: loadable as a resource, and with a short name for
// the log (the name a content author knows it by, not a mangled or namespaced one).
template <typename T>
concept RegistrableDatabase = std::derived_from<T, GameDatabase> && requires {
    { T::TypeName } -> std::convertible_to<const char*>;
};

// Loads each content database once, by type, and hands it out by type.
class DataManager {
public:
    static DataManager& Instance();

    // Loads the database at path unless the type is registered already. A path with nothing
    // behind it registers the type as empty; a malformed file is logged by the loader and
    // registers it as empty too. Either way a later Register of the type does not retry.
    template <RegistrableDatabase T> void Register(const std::string& path) {
        const std::type_index key(typeid(T));
        if (databases.contains(key)) return;
        databases[key] = Engine::Resources::Load<T>(path);
    }

    // The registered database, or nothing: empty when it was registered at a path with no
    // usable file, empty with a warning when it was never registered.
    template <RegistrableDatabase T> std::shared_ptr<T> Get() const {
        auto it = databases.find(std::type_index(typeid(T)));
        if (it == databases.end()) {
            WarnUnregistered(T::TypeName);
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second);
    }

    template <RegistrableDatabase T> bool IsRegistered() const {
        return databases.contains(std::type_index(typeid(T)));
    }

    // Forgets every registration, for tests that need a registry as the application starts it.
    void Clear();

private:
    DataManager() = default;
    static void WarnUnregistered(const char* typeName);

    std::map<std::type_index, std::shared_ptr<GameDatabase>> databases;
};

} // namespace Trevam::Data
