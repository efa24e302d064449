/*
 * Plays one round as a chain of coroutines: Setup deals the items and starts Shuffle, which opens
 * the cups, calls the item, closes them, slides them about and only then lets them be tapped. The
 * tap leads through OnClickCup to RoutineReveal, which judges the cup and starts GameOver. The
 * steps share cups, reordered on each move, and cupsPosition, which stays fixed for the round.
 */
#include "Scripts/MiniGames/Cups/CupsManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/CupMovementList.h"
#include "Scripts/Data/Records/LevelCups.h"
#include "Scripts/MiniGames/Cups/CupItem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using Zandor::Managers::CupsManager;
ENGINE_COMPONENT(CupsManager, "CupsManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;
using Zandor::Minigames::Cups::CupItem;

void CupsManager::Fields(Engine::FieldVisitor& v) {
    MinigameManager::Fields(v);
    v.Field("delayToCall", delayToCall);
    v.Field("delayToClose", delayToClose);
    v.Field("delayToShuffle", delayToShuffle);
    v.Field("delayToCheckItem", delayToCheckItem);
}

void CupsManager::Awake() {
    MinigameManager::Awake();
    PrefsKey = PlayerPrefsConstants::MaxLevelMinigameCups;
}

void CupsManager::Start() {
    MinigameManager::Start();
    if (!gameDB) return;
    maxLevels = static_cast<int>(gameDB->CupsGame.levels.size());
    if (auto level = gameDB->GetCupsLevel(currentLevel)) Setup(*level);
}

void CupsManager::GiveAnyColor(Zandor::Data::Item& item) {
    if (gameDB) item.Variation = gameDB->GetRandomColorVariation();
}

void CupsManager::Setup(Zandor::Data::LevelCups& level) {
    auto* board = InstantiateBoard(level);
    if (!board) return;
    cups = board->GetComponentsInChildren<CupItem>();
    const int n = static_cast<int>(cups.size());
    if (n == 0) return;

    InitPool(ThemeList(level));
    // Drawn ahead of the other cups' items, because the round cannot run without it. When there is
    // none, setup stops before any cup has a callback.
    currentItem = GetRandomItem();
    if (!currentItem) {
        Engine::Log::Warning("The themes of \"" + level.id + "\" hold no items for the cups");
        return;
    }
    // The colour is written into the item itself, which IsCalledItem compares with later. It has
    // to be there before Init, which copies it to the cup's tint image.
    if (level.hasColorVariation) GiveAnyColor(*currentItem);

    auto onClick = [this](CupItem* cup) { OnClickCup(cup); };
    // The upper bound is left out, so three cups give 0, 1 or 2, each a valid index.
    const int hiding = Engine::Random::Range(0, n);
    cups[hiding]->Init(currentItem, onClick);
    for (int j = 0; j < n; ++j) {
        if (j == hiding) continue;
        auto item = GetRandomItem();
        if (item && level.hasColorVariation) GiveAnyColor(*item);
        cups[j]->Init(std::move(item), onClick);
    }

    // Taken once, before anything moves, while each cup still stands at its own place. Every slide
    // aims at one of these points, so the cups cannot drift however many steps follow.
    cupsPosition.clear();
    for (auto* cup : cups)
        cupsPosition.push_back(cup->TransformCup()->position());

    itemAmount = 1;
    animDuration = level.animDuration;
    StartCoroutine(Shuffle(gameDB->CupsGame.GetMoveListByAmount(n), level.movementsAmount));
}

Engine::Routine CupsManager::Shuffle(std::shared_ptr<Zandor::Data::CupMovementList> moveList,
                                     int movementsAmount) {
    co_await Engine::WaitForSeconds(delayToStart);
    for (auto* cup : cups)
        cup->ToggleVisibility(true);
    co_await Engine::WaitForSeconds(delayToCall);

    co_await CallItem(currentItem);
    // Worked out before the wait: a temporary inside a co_await expression is not safe with
    // every compiler we build with.
    const float called = currentItem ? LengthOf(currentItem->audio) : 0.0f;
    co_await Engine::WaitForSeconds(called + delayToClose);

    for (auto* cup : cups)
        cup->ToggleVisibility(false);
    co_await Engine::WaitForSeconds(delayToShuffle);

    // Without a move list the loop ends at once and the cups open to taps where they stand.
    // MoveCups only starts the slides, so the wait below lets one step finish before the next
    // begins.
    for (int step = 0; step < movementsAmount && moveList; ++step) {
        if (auto movement = moveList->GetRandomMove()) MoveCups(*movement);
        co_await Engine::WaitForSeconds(animDuration);
    }

    for (auto* cup : cups)
        cup->ToggleInput(true);
}

void CupsManager::MoveCups(const Zandor::Data::CupMovement& movement) {
    const int n = static_cast<int>(cups.size());
    // Origins are read from the old order and written to a copy. With A and B at places 1 and 2,
    // the moves 1 to 2 and 2 to 1 give B, A; written in place, the second move would read A again
    // and B would be lost.
    auto newOrder = cups;
    const double half = animDuration / 2;
    for (size_t j = 0; j < movement.moves.size(); ++j) {
        const auto& move = movement.moves[j];
        // Places count from 1, so both ends are checked before 1 is taken off to index the
        // vectors.
        if (move.indexOrigin < 1 || move.indexOrigin > n || move.indexDestination < 1 ||
            move.indexDestination > n) {
            Engine::Log::Warning("A cup move from place " + std::to_string(move.indexOrigin) + " to place " +
                                 std::to_string(move.indexDestination) + " names a place outside 1 to " +
                                 std::to_string(n) + "; the move is left out");
            continue;
        }
        CupItem* cup = cups[move.indexOrigin - 1];
        newOrder[move.indexDestination - 1] = cup;

        // The first cup of a step passes in front of the others, the rest behind.
        const bool front = j == 0;
        const float s = front ? FrontScale : BackScale;
        Engine::Transform* t = cup->TransformCup();
        if (front)
            t->SetAsLastSibling();
        else
            t->SetAsFirstSibling();
        // The slide takes the whole step while the scale goes out and back in two halves: at 0.8
        // seconds, a front cup grows to 1.1 by 0.4 and is back to 1 at 0.8.
        auto sequence = Engine::Tweens::NewSequence();
        sequence->Insert(0, Engine::Tweens::Move(t, cupsPosition[move.indexDestination - 1], animDuration));
        sequence->Insert(0, Engine::Tweens::Scale(t, {s, s, 1}, half));
        sequence->Insert(half, Engine::Tweens::Scale(t, {1, 1, 1}, half));
    }
    // The order changes at once, while the cups are still sliding, so the next step's origins
    // refer to the new places.
    cups = std::move(newOrder);
}

void CupsManager::OnClickCup(CupItem* item) {
    // Every cup is closed before the reveal starts, so a second tap cannot start another.
    for (auto* cup : cups)
        cup->ToggleInput(false);
    StartCoroutine(RoutineReveal(item));
}

// Compares ids, not objects, so another cup with the same item also counts. If the call has a
// colour, that must match too: a blue ball is wrong when the red one was called. An empty cup is
// wrong.
bool CupsManager::IsCalledItem(const CupItem& cup) const {
    const auto& item = cup.Item();
    if (!item || !currentItem || item->id != currentItem->id) return false;
    if (!currentItem->Variation) return true;
    return item->Variation && item->Variation->id == currentItem->Variation->id;
}

Engine::Routine CupsManager::RoutineReveal(CupItem* item) {
    item->ToggleVisibility(true);
    co_await Engine::WaitForSeconds(delayToCheckItem);

    if (IsCalledItem(*item)) {
        SpawnFeedback(objFeedbackRight, item->transform());
        AudioManager::Instance()->Play(clipRight, VoiceChannel);
        // Set before GameOver starts; a wrong cup leaves it at the 1 given in Setup.
        itemAmount = 0;
    } else {
        // The wrong line itself comes with the end of the level.
        SpawnFeedback(objFeedbackWrong, item->transform());
    }

    for (auto* cup : cups)
        if (cup != item) cup->ToggleVisibility(true);
    StartCoroutine(GameOver());
}

} // namespace Zandor::Managers
