#pragma once
#include "engine/scene/Component.h"

// The container a Match card moves into while it is dragged, placed above the board so that
// the card in the child's hand is drawn over every other card and shadow.
class MatchDragRoot : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    // The drag container of the scene that is loaded now, or null.
    static inline Engine::Transform* root = nullptr;
};
