#pragma once
#include <memory>
#include <string>

namespace Engine {

// A scene load in progress; isDone turns true on a later frame than the request.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    bool failed = false;
    std::string sceneName;
};

// Scenes are content files "Scenes/NAME.json". A load replaces every object of the old
// scene; objects marked to survive stay.
class SceneManager {
public:
    static std::string GetActiveSceneName();
    // Loads at once; false (with an error in the log) when the scene is missing or bad,
    // and then the old scene stays.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static bool Exists(const std::string& name);

    // Host side: runs the asynchronous loads that are due; called at the start of a frame.
    static void Install();
    static void Reset();
};

} // namespace Engine
