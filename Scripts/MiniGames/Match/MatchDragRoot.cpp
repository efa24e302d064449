#include "Scripts/MiniGames/Match/MatchDragRoot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

ENGINE_COMPONENT(MatchDragRoot, "MatchDragRoot");

void MatchDragRoot::Awake() {
    root = transform();
}

void MatchDragRoot::OnDestroy() {
    // A card of the next scene must not be put under a container that is gone.
    if (root == transform()) root = nullptr;
}
