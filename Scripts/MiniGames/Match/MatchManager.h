#pragma once
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace Zandor::Data {
class LevelMatch;
}

namespace Zandor::Managers {

// Match: picture cards on one side of the board, their shadows on the other. The game calls
// one item at a time and the child drags its card onto its shadow; on coloured levels every
// colour turns a card and its shadow by its own angle. Every card placed wins the level; it
// cannot be lost.
class MatchManager : public MinigameManager {
public:
    static MatchManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Whether the card of this item may be dragged now; a wrong card is marked, told so and
    // the called item said again.
    bool CheckItemForCurrent(const std::shared_ptr<Zandor::Data::Item>& item, Engine::Transform* trParent);
    // A card was placed (item set), or a drag ended elsewhere (no item; trSlot the shadow it
    // was dropped on, if any).
    void OnFit(std::shared_ptr<Zandor::Data::Item> item, Engine::Transform* trParent,
               Engine::Transform* trSlot);
    // A second from now, the next item of the board to call; it is said delay after that.
    Engine::Routine CallForNextItem(float delay = 0);
    // Says the called item after delay.
    Engine::Routine CallItem(float delay);

    // The item copies of the board not yet called.
    std::vector<std::shared_ptr<Zandor::Data::Item>> items;

    static inline MatchManager* instance = nullptr;

    // The right sound is an effect here, not a line of the pet's.
    static constexpr int EffectsChannel = 0;

    // Between a placement (or the board's set-up) and the choice of the next item.
    static constexpr double DelayToChoose = 1;
    // After the wrong line, before the item is said again.
    static constexpr float DelayAfterWrong = 0.2f;
    // The right sound's tail the next call may overlap.
    static constexpr float RightOverlap = 0.5f;

private:
    void Setup(Zandor::Data::LevelMatch& level);
    // Gives every colour of the content its place in the board's turn order: -1, 0, 1, ...
    // in the order they are drawn.
    void NumberColors();
};

} // namespace Zandor::Managers
