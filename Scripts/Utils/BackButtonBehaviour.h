#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Trevam::Utils {

// The device's back key as a service: screens queue callbacks that close them, newest first;
// with nothing queued a press is broadcast, with its double-tap flag; input blockers mute it.
class BackButtonBehaviour : public Engine::Component {
public:
    // Receives a back press that no queued callback took; doubleTap is false unless the press
    // came within DoubleTapIntervalTreshold of the previous one.
    using OnBackEvent = std::function<void(bool doubleTap)>;
    // A queued callback. It is held by pointer because two callbacks are "the same" when they
    // are the same object: std::function itself cannot be compared.
    using OnBackGenericEvent = std::shared_ptr<std::function<void()>>;

    static constexpr float DoubleTapIntervalTreshold = 0.5f;

    // Created, on its own hidden object kept across scene loads, on first access.
    static BackButtonBehaviour* Instance();

    void Update() override;
    void OnDestroy() override;

    void AddToBackQueue(OnBackGenericEvent callback);
    void RemoveFromBackQueue(const OnBackGenericEvent& callback);
    void ClearBackList(bool callFirst = false);

    void AddToInputBlock(const std::string& blockId);
    void RemoveFromInputBlock(const std::string& blockId);
    void ClearInputBlocker();

    std::vector<std::string> inputBlock;
    Engine::Event<bool> OnBackButtonEvent;
    std::vector<OnBackGenericEvent> callList; // the last entry is the newest
    float conDoubleTapInterval = 0;

    static inline BackButtonBehaviour* instance = nullptr;
};

} // namespace Trevam::Utils
