#pragma once
#include "engine/core/Event.h"

#include <string>

namespace Engine {

class GameObject;

// What a watcher of the scene (the headless trace, the drawing) hears about.
struct SceneEvents {
    static inline Event<GameObject*, bool> ActiveChanged;
    static inline Event<const std::string&> SceneLoaded;
};

} // namespace Engine
