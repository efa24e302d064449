#pragma once
#include "Scripts/Behaviours/UI/LevelLabel.h"

#include "engine/math/Vector3.h"

namespace Zandor::Behaviours {

// The player's experience total as a number, read once from the saved state when the label
// is made. The reward manager owns that value; the label only shows it.
class PlayerLevel : public Zandor::Minigames::LevelLabel {
public:
    static PlayerLevel* Instance() { return instance; }

    void Awake() override;
    void OnDestroy() override;
    void OnUpdatedLevel() override;

    // Where the label's animated part stands in the world.
    Engine::Vector3 Position() const;

    static inline PlayerLevel* instance = nullptr;
};

} // namespace Zandor::Behaviours
