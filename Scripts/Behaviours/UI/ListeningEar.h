#pragma once
#include "engine/scene/Component.h"

#include <functional>

namespace Engine {
class FieldVisitor;
} // namespace Engine

namespace Zandor::UI::Elements {

// A large ear beside the pet while it listens for an answer, growing and shrinking with what
// the microphone hears, so that a child who cannot read sees that it is their turn and that
// the pet hears them.
class ListeningEar : public Engine::Component {
public:
    // How loud the microphone is now, 0 (silence) to 1 (full scale); the host that owns the
    // microphone provides it. Without one the ear shows but does not pulse.
    static void SetLevelSource(std::function<float()> source);

    void Fields(Engine::FieldVisitor& v) override;
    void LateUpdate() override;

    Engine::GameObject* objListeningEar = nullptr;
    // The ear's growth at a loud voice: a speaking voice is a tenth of full scale or so.
    float pulseGain = 4;
    float pulseMax = 0.5f;
    // How quickly the ear follows the level, per second.
    float pulseFollow = 12;

private:
    float shownLevel = 0;
};

} // namespace Zandor::UI::Elements
