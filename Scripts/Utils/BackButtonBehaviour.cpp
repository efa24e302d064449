/*
 * Turns a release of the Escape key into one action per press. Update hands it to the newest
 * queued callback, or broadcasts it when the queue is empty; any id in the block list stops both.
 * The instance is made on demand and shared by all callers.
 */
#include "Scripts/Utils/BackButtonBehaviour.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

using Trevam::Utils::BackButtonBehaviour;
ENGINE_COMPONENT(BackButtonBehaviour, "BackButtonBehaviour");

namespace Trevam::Utils {

BackButtonBehaviour* BackButtonBehaviour::Instance() {
    if (!instance) {
        auto* object = Engine::GameObject::Create("[BackButton]");
        object->hideInHierarchy = true;
        Engine::GameObject::DontDestroyOnLoad(object);
        instance = object->AddComponent<BackButtonBehaviour>();
        instance->inputBlock.clear();
    }
    return instance;
}

void BackButtonBehaviour::OnDestroy() {
    // Only the registered instance clears the pointer; the next call to Instance() then builds a
    // fresh one.
    if (instance == this) instance = nullptr;
}

void BackButtonBehaviour::Update() {
    if (inputBlock.empty() && Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) {
        if (callList.empty()) {
            // The flag is read before the timer restarts, so it tells of the previous broadcast: a
            // press 0.3 s after one finds about 0.2 s left and counts as double.
            OnBackButtonEvent.Invoke(conDoubleTapInterval > 0);
            conDoubleTapInterval = DoubleTapIntervalTreshold;
        } else {
            // Held here so that a callback that clears the queue does not pull itself away mid-call.
            OnBackGenericEvent newest = callList.back();
            (*newest)();
            // Does nothing if the callback has already taken itself off the queue.
            RemoveFromBackQueue(newest);
        }
    }
    if (conDoubleTapInterval > 0) conDoubleTapInterval -= Engine::Time::DeltaTime();
}

void BackButtonBehaviour::AddToBackQueue(OnBackGenericEvent callback) {
    // A callback queued twice keeps its first place, so one removal is enough to take it off.
    if (!callback || !*callback || std::find(callList.begin(), callList.end(), callback) != callList.end())
        return;
    callList.push_back(std::move(callback));
}

void BackButtonBehaviour::RemoveFromBackQueue(const OnBackGenericEvent& callback) {
    if (auto it = std::find(callList.begin(), callList.end(), callback); it != callList.end())
        callList.erase(it);
}

// With callFirst set, every queued callback runs, newest to oldest, even one that an earlier
// callback has just removed. Whatever they add meanwhile is dropped by the final clear.
void BackButtonBehaviour::ClearBackList(bool callFirst) {
    if (callFirst) {
        // A copy: the callbacks close their screens, and closing may touch the queue.
        const auto queued = callList;
        for (auto it = queued.rbegin(); it != queued.rend(); ++it)
            (**it)();
    }
    callList.clear();
}

void BackButtonBehaviour::AddToInputBlock(const std::string& blockId) {
    // Ids are held once, so blocks do not nest: two adds of one id are undone by a single removal.
    if (std::find(inputBlock.begin(), inputBlock.end(), blockId) == inputBlock.end())
        inputBlock.push_back(blockId);
}

void BackButtonBehaviour::RemoveFromInputBlock(const std::string& blockId) {
    std::erase(inputBlock, blockId);
}

void BackButtonBehaviour::ClearInputBlocker() {
    inputBlock.clear();
}

} // namespace Trevam::Utils
