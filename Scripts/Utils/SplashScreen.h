#pragma once
#include "engine/scene/Component.h"

// Runs in the very first scene: sets the frame rate and opens the scene of the long-lived managers.
class SplashScreen : public Engine::Component {
public:
    static constexpr const char* MainScene = "MainScene";

    void Start() override;
};
