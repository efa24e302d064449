/*
 * Loads scenes by name and swaps them in. LoadScene builds the new objects first and destroys the
 * old roots only when that has worked, then wakes the new ones and announces the scene.
 * LoadSceneAsync only queues a request, which a FrameStart system passes to LoadScene.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/SceneEvents.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <vector>

namespace Engine {

namespace {
struct SceneState {
    std::string active;
    std::vector<std::shared_ptr<AsyncOperation>> queued;
    bool installed = false;
};
SceneState& S() {
    static SceneState s;
    return s;
}

std::string ScenePath(const std::string& name) { return "Scenes/" + name; }
} // namespace

std::string SceneManager::GetActiveSceneName() { return S().active; }

bool SceneManager::Exists(const std::string& name) {
    // Checked first, so a refused name never reaches Resolve.
    if (!Resources::IsSafePath(ScenePath(name))) return false;
    auto file = Resources::Resolve(ScenePath(name), ".json");
    return file && std::filesystem::is_regular_file(*file);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no \"" + ScenePath(name) + ".json\" in the content");
        return false;
    }
    auto& world = World::Instance();
    std::vector<GameObject*> built;
    int previousHandle = world.currentSceneHandle;
    try {
        auto file = Resources::Resolve(ScenePath(name), ".json");
        auto root = JsonNode::ParseFile(*file, ScenePath(name) + ".json");
        // Raised before building and put back in the catch, so a failed load leaves the handle as
        // it was.
        world.currentSceneHandle = previousHandle + 1;
        built = ObjectBuilder::BuildScene(root);
    } catch (const ContentError& e) {
        world.currentSceneHandle = previousHandle;
        Log::Error(std::string("Scene '") + name + "' couldn't be loaded: " + e.what());
        return false;
    }
    // The old scene goes first, then the new one wakes up.
    for (auto* root : world.RootObjects()) {
        if (root->survivesSceneLoad()) continue;
        // The new roots can already be among the world's roots, so they are told apart by the
        // built list.
        if (std::find(built.begin(), built.end(), root) != built.end()) continue;
        GameObject::Destroy(root);
    }
    // Set before Activate, so that an Awake asking for the active scene gets the new name.
    S().active = name;
    ObjectBuilder::Activate(built);
    SceneEvents::SceneLoaded.Invoke(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    Install();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    S().queued.push_back(op);
    return op;
}

void SceneManager::Install() {
    if (S().installed) return;
    S().installed = true;
    World::Instance().AddSystem(World::Phase::FrameStart, [] {
        // The queue is emptied before any load runs; a request made during one of these loads
        // waits for the next frame.
        auto due = std::move(S().queued);
        S().queued.clear();
        for (auto& op : due) {
            op->failed = !LoadScene(op->sceneName);
            op->progress = 1;
            // Set after a failure too, so a waiting caller has to look at failed as well.
            op->isDone = true;
        }
    });
}

// installed stays set, because World::Clear keeps its systems and a second Install would run the
// queue twice.
void SceneManager::Reset() {
    S().active.clear();
    S().queued.clear();
}

} // namespace Engine
