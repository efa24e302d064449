#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {
class FieldVisitor;
class Image;
class Sprite;
} // namespace Engine

namespace Zandor::Behaviours {

// A medal that pops up for a few seconds.
class PopupMedal : public Engine::Component {
public:
    static constexpr double ShowSeconds = 3;

    void Fields(Engine::FieldVisitor& v) override;

    void Show(std::shared_ptr<Engine::Sprite> medalSpr);

    Engine::Image* imgMedal = nullptr;
    // The medal pictures, for the scene's own bindings.
    std::vector<std::shared_ptr<Engine::Sprite>> sprMedals;

private:
    Engine::Routine ShowRoutine(std::shared_ptr<Engine::Sprite> medalSpr);

    Engine::Coroutine routineShow;
};

} // namespace Zandor::Behaviours
