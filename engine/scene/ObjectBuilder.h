#pragma once
#include "engine/json/JsonNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Template;

// Builds object trees from content (scenes and templates). A build either completes, or
// throws ContentError naming the file and pointer and leaves nothing behind; components
// get their callbacks only once the whole tree is built and bound.
class ObjectBuilder {
public:
    // Paths of the objects of one file, for resolving references written as paths.
    struct Context {
        std::map<std::string, GameObject*> byPath;
    };

    static GameObject* Instantiate(const Template& source, Transform* parent);
    // A copy of an object that was built from content, with references inside the copy
    // pointing into the copy.
    static GameObject* Clone(GameObject* original, Transform* parent);
    // The objects of a scene file, not yet awake: Activate them once the old scene is gone.
    static std::vector<GameObject*> BuildScene(const JsonNode& root);
    static void Activate(const std::vector<GameObject*>& built);

private:
    class Build;
};

} // namespace Engine
