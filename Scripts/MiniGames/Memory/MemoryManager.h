#pragma once
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/routine/Routine.h"

#include <memory>

namespace Zandor::Data {
class LevelMemory;
}
namespace Zandor::Minigames::Memory {
class MemoryCard;
}

namespace Zandor::Managers {

// Memory: pairs of a picture card and a word card of the same item (and colour, on coloured
// levels), turned two at a time. Every pair found wins the level; it cannot be lost.
class MemoryManager : public MinigameManager {
public:
    using MemoryCard = Zandor::Minigames::Memory::MemoryCard;

    static MemoryManager* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Fields(Engine::FieldVisitor& v) override;

    void OnClickCard(MemoryCard* card);

    float revealDuration = 0;
    float delayToCheckCards = 0;
    float delayToHideCards = 0;
    MemoryCard* selectedCard = nullptr;
    bool allowInput = true;

    static inline MemoryManager* instance = nullptr;

private:
    void Setup(Zandor::Data::LevelMemory& level);
    // Turns one card; the second card of a turn also judges the pair.
    Engine::Routine ShowCard(MemoryCard* card);
    // A word card's word, and the time it takes to say.
    Engine::Routine SayItem(std::shared_ptr<Zandor::Data::Item> item);
    static bool IsPair(const MemoryCard& first, const MemoryCard& second);

    // The first card's turning (and word) in the turn in progress.
    Engine::Coroutine firstCard;
};

} // namespace Zandor::Managers
