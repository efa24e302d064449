#pragma once
#include "NeedBarRig.h"

#include <memory>

namespace Engine {
class Animator;
class Image;
} // namespace Engine
namespace Zandor::Managers {
class GUIManager;
class PetManager;
class RewardManager;
} // namespace Zandor::Managers
namespace Zandor::UI::Elements {
class LevelBar;
}

// The long-lived managers of the main scene with a HUD built in code: the four need bars,
// the level bar and the trophy row (from the pack's trophy template), in the order the main
// scene creates them. The databases come from the data registry (see RigContent). Whatever
// the saved state should hold at start-up must be in the store before the rig is made.
struct HudRig {
    struct Parts {
        bool pets = false;
        bool levelBar = true;
    };
    explicit HudRig(Parts parts);
    HudRig() : HudRig(Parts{}) {}

    Zandor::Managers::PetManager* pets = nullptr;
    Zandor::Managers::RewardManager* rewards = nullptr;
    Zandor::Managers::GUIManager* gui = nullptr;
    std::unique_ptr<NeedBarRig> social, hunger, bathroom, fun;

    Zandor::UI::Elements::LevelBar* levelBar = nullptr;
    Engine::Image* levelFill = nullptr;
    Engine::Image* nextTrophy = nullptr;
    Engine::Animator* animNextTrophy = nullptr;
    Engine::Animator* animFxTrophy = nullptr;
};
