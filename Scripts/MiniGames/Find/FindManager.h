#pragma once
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
}
namespace Zandor::Data {
class LevelFind;
}
namespace Zandor::Minigames::Find {
class FindItem;
}

namespace Zandor::Managers {

// Find: a crowd of pictures, one item called (its colour first on coloured levels), and a
// timer bar that starts to fill once the call has been said. Tapping every copy of the
// called item before the bar is full wins the level; a full bar loses it.
class FindManager : public MinigameManager {
public:
    using FindItem = Zandor::Minigames::Find::FindItem;

    // Pictures nearer each other than this many times the board's closest two are neighbours.
    static constexpr float NeighbourDistanceShare = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    void OnClickItem(FindItem* item);
    // Says the called item after delayToStart, then lets the timer run.
    Engine::Routine CallForItem();

    // The board's pictures in the order they were dealt: the called copies first, then the
    // decoys, then the other items.
    const std::vector<FindItem*>& Pictures() const { return pictures; }
    // The level has been decided (last find made, or time up) and takes no more taps.
    bool Ended() const { return ended; }

    Engine::Image* fillTimer = nullptr;
    // Seconds; double, so that it reaches maxDuration on the frame the time is up.
    double currentDuration = 0;
    float maxDuration = 0;

private:
    void Setup(Zandor::Data::LevelFind& level);
    // Moves to the front of the shuffled pictures `copies` of them of which no two are
    // neighbours on the board, as far as the board allows; the others keep their order.
    void PlaceCopiesApart(int copies);
    // Right when it is the called item, and in the called colour if the call had one.
    bool IsCalledItem(const Zandor::Data::Item& item) const;
    // The called item in another colour.
    std::shared_ptr<Zandor::Data::Item> RecolouredCall();
    std::shared_ptr<Zandor::Data::Item> NewDecoy(bool coloured);
    // Any item but the called one (in its colour, on coloured levels).
    std::shared_ptr<Zandor::Data::Item> FreshDistractor(bool coloured);
    void GiveAnyColor(Zandor::Data::Item& item);
    void EndLevel();
    // The back button and the escape key: stops the level where it is, then leaves.
    void Leave();
    void ShowTimer();

    std::vector<FindItem*> pictures;
    // How many draws a search for "another item" or "another colour" may take before the
    // content is judged too small for it: enough to go twice through the pool.
    int itemDraws = 0;
    int colorDraws = 0;
    bool ended = false;
    // When the last frame's Update ran.
    double lastUpdate = 0;
};

} // namespace Zandor::Managers
