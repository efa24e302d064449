#pragma once
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace Zandor::Data {
class CupMovement;
class CupMovementList;
class LevelCups;
} // namespace Zandor::Data
namespace Zandor::Minigames::Cups {
class CupItem;
}

namespace Zandor::Managers {

// Cups: every cup hides an item; the child watches where the called one goes while the cups
// slide between their places, then taps one cup. The right cup wins, any other loses.
class CupsManager : public MinigameManager {
public:
    using CupItem = Zandor::Minigames::Cups::CupItem;
    // How far a crossing cup grows (passing in front) or shrinks (passing behind).
    static constexpr float FrontScale = 1.1f;
    static constexpr float BackScale = 0.9f;

    void Awake() override;
    void Start() override;
    void Fields(Engine::FieldVisitor& v) override;

    void OnClickCup(CupItem* item);
    Engine::Routine Shuffle(std::shared_ptr<Zandor::Data::CupMovementList> moveList, int movementsAmount);
    Engine::Routine RoutineReveal(CupItem* item);

    float delayToCall = 0;
    float delayToClose = 0;
    float delayToShuffle = 0;
    float delayToCheckItem = 0;
    float animDuration = 0;
    // By place: element p - 1 stands at place p.
    std::vector<CupItem*> cups;
    std::vector<Engine::Vector3> cupsPosition;

private:
    void Setup(Zandor::Data::LevelCups& level);
    void GiveAnyColor(Zandor::Data::Item& item);
    // Starts one shuffle step's slides and puts the cups in their new places.
    void MoveCups(const Zandor::Data::CupMovement& movement);
    bool IsCalledItem(const CupItem& cup) const;
};

} // namespace Zandor::Managers
