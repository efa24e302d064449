#pragma once
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class Animator;
class Image;
} // namespace Engine
namespace Zandor::Data {
class LevelBingo;
}
namespace Zandor::Minigames::Bingo {
class BingoCard;
}

namespace Zandor::Managers {

// Bingo: a globe calls one item at a time, at a steady pace, from a pool of the board's items
// and a few others; the child taps the called item's card while it is current. After the
// first full pass of calls each call also points at its card. Every card found wins the
// level; it cannot be lost.
class BingoManager : public MinigameManager {
public:
    using BingoCard = Zandor::Minigames::Bingo::BingoCard;

    static constexpr const char* Param_Spin = "Spin";
    // The right sound goes out with the effects, so the called word is not cut off.
    static constexpr int RightChannel = 0;
    // Far more calls than a child sits through in one pass; a level asking for more is a
    // typing slip that would otherwise fill memory with copies.
    static constexpr int MaxPoolSize = 200;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Fields(Engine::FieldVisitor& v) override;

    void OnClickCard(BingoCard* card);
    // The next call of the current pass, as a copy; starts the next pass when this one is
    // done. Null when there is nothing to call.
    std::shared_ptr<Zandor::Data::Item> GetOptionFromPool();
    void ShowRandomCard();
    void HighlightCard();
    Engine::Routine CallItemRoutine();

    Engine::Image* currentCard = nullptr;
    Engine::Image* currentCardTint = nullptr;
    Engine::Animator* globe = nullptr;
    float cardDuration = 4;
    float poolSize = 8;
    std::shared_ptr<Engine::Template> objFeedbackHighlight;
    // Counted down in whole fixed steps; double so that a delay of whole steps ends on its
    // step rather than one late from rounding.
    double cardDelayCon = 0;
    bool allowHighlight = false;
    std::vector<BingoCard*> cards;
    std::vector<std::shared_ptr<Zandor::Data::Item>> realPool;
    std::vector<std::shared_ptr<Zandor::Data::Item>> currentPool;

private:
    void Setup(Zandor::Data::LevelBingo& level);
    bool IsCurrent(const BingoCard& card) const;
};

} // namespace Zandor::Managers
