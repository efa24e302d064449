/*
 * Holds the one registry instance, built on the first Instance call, and the warning Get logs.
 */
#include "Scripts/Data/DataManager.h"

#include "engine/core/Log.h"

namespace Trevam::Data {

DataManager& DataManager::Instance() {
    static DataManager instance;
    return instance;
}

void DataManager::Clear() {
    // Only the registry's references go; a database still held elsewhere through its shared_ptr
    // lives on.
    databases.clear();
}

void DataManager::WarnUnregistered(const char* typeName) {
    Engine::Log::Warning(
        std::string("DataManager: You need to register the type before trying to get it! Type: ") + typeName);
}

} // namespace Trevam::Data
