/*
 * Deals a board of card and shadow pairs, then runs a loop of call, drag and placement until no
 * pair is left. Setup gives both halves of a pair the same item and starts the first call; a drag
 * is checked against currentItem, and its end comes back through OnFit, which either chooses the
 * next item or repeats the current one. Two counts run apart: items shrinks when an item is chosen
 * for calling, itemAmount when a card is placed, and the win depends on itemAmount.
 */
#include "Scripts/MiniGames/Match/MatchManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/LevelMatch.h"
#include "Scripts/MiniGames/Match/MatchCard.h"
#include "Scripts/MiniGames/Match/MatchSlot.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

using Zandor::Managers::MatchManager;
ENGINE_COMPONENT(MatchManager, "MatchManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;

namespace {
// Where the level's board came from, for the content's author.
std::string BoardOf(const Zandor::Data::LevelMatch& level) {
    if (level.prefabPack) return level.prefabPack->ResourcePath();
    return "Templates/Minigames/Boards/" + level.id;
}

// Removes and returns one random entry. The list must not be empty, and the upper bound of Range
// has to be exclusive, since the result is used directly as an index.
template <typename T> T* TakeRandom(std::vector<T*>& list) {
    const int at = Engine::Random::Range(0, static_cast<int>(list.size()));
    T* taken = list[static_cast<size_t>(at)];
    list.erase(list.begin() + at);
    return taken;
}
} // namespace

void MatchManager::Awake() {
    MinigameManager::Awake();
    // Set here because the base Start reads the saved level under this key.
    PrefsKey = PlayerPrefsConstants::MaxLevelMinigameMatch;
    instance = this;
}

void MatchManager::OnDestroy() {
    // Cleared only while it still points here, so a newer manager that has already taken the
    // pointer keeps it.
    if (instance == this) instance = nullptr;
}

void MatchManager::Start() {
    MinigameManager::Start();
    if (!gameDB) return;
    maxLevels = static_cast<int>(gameDB->MatchGame.levels.size());
    if (auto level = gameDB->GetMatchLevel(currentLevel)) Setup(*level);
}

void MatchManager::NumberColors() {
    const int amount = gameDB->ColorAmount();
    std::vector<std::shared_ptr<Zandor::Data::ColorVariation>> numbered;
    int index = -1;
    // The pool deals each colour once per pass, so the rest of one pass and the whole next one
    // always suffice; the cap only guards against a pool that stops dealing.
    for (int draws = 0; static_cast<int>(numbered.size()) < amount && draws < 4 * amount + 4; ++draws) {
        auto color = gameDB->GetRandomColorVariation();
        if (!color) break;
        if (std::find(numbered.begin(), numbered.end(), color) != numbered.end()) continue;
        // The number is stored on the colour itself, and a repeated draw uses none up. Three
        // colours get -1, 0 and 1, so a tickRotation of 30 gives -30, 0 and 30 degrees; the draw
        // cap is then 4 * 3 + 4 = 16.
        color->currentRotationIndex = index++;
        numbered.push_back(std::move(color));
    }
}

void MatchManager::Setup(Zandor::Data::LevelMatch& level) {
    auto* board = InstantiateBoard(level);
    if (!board) return;
    auto cards = board->GetComponentsInChildren<MatchCard>();
    auto slots = board->GetComponentsInChildren<MatchSlot>();
    if (cards.size() != slots.size()) {
        Engine::Log::Warning(BoardOf(level) + " (the board of \"" + level.id + "\") has " +
                             std::to_string(cards.size()) + " cards and " + std::to_string(slots.size()) +
                             " shadows: only as many pairs as both allow are played, the rest is hidden");
    }

    InitPool(ThemeList(level));
    // Has to come before the deal below, as the Init of card and slot reads currentRotationIndex
    // to set the angle.
    NumberColors();

    items.clear();
    GivenColors given;
    auto onFit = [this](std::shared_ptr<Zandor::Data::Item> item, Engine::Transform* trParent,
                        Engine::Transform* trSlot) { OnFit(std::move(item), trParent, trSlot); };
    while (!cards.empty() && !slots.empty()) {
        auto* card = TakeRandom(cards);
        auto* slot = TakeRandom(slots);
        auto item = GetRandomItem();
        if (!item) {
            Engine::Log::Warning("The themes of \"" + level.id + "\" hold no items for the Match board");
            // Put back so that the loops below hide this pair along with the other leftovers.
            cards.push_back(card);
            slots.push_back(slot);
            break;
        }
        // The colour is given before either Init, because both set their sprites and angle at once
        // and do not look at the item again for them.
        if (level.hasColorVariation) GiveDistinctColor(*item, given);
        card->Init(item, onFit);
        slot->Init(item);
        items.push_back(std::move(item));
    }
    // A card with no shadow could never be placed, and a level that waits for it could never
    // be won: what is left over is not shown.
    for (auto* card : cards)
        card->gameObject()->SetActive(false);
    for (auto* slot : slots)
        slot->gameObject()->SetActive(false);

    // Counts the pairs really dealt, which may be fewer than the board holds. It is set before the
    // first call, because CallItem stays silent at 0.
    itemAmount = static_cast<int>(items.size());
    if (itemAmount > 0) StartCoroutine(CallForNextItem(delayToStart));
}

Engine::Routine MatchManager::CallForNextItem(float delay) {
    co_await Engine::WaitForSeconds(DelayToChoose);
    // Empty once every item has had its turn to be called, even if the last card is not yet
    // placed.
    if (items.empty()) co_return;
    const int at = Engine::Random::Range(0, static_cast<int>(items.size()));
    currentItem = items[static_cast<size_t>(at)];
    items.erase(items.begin() + at);
    StartCoroutine(CallItem(delay));
}

Engine::Routine MatchManager::CallItem(float delay) {
    co_await Engine::WaitForSeconds(delay);
    // A repeat still pending when the last card went onto its shadow would talk over the
    // level's praise.
    if (itemAmount <= 0) co_return;
    // Read after the delay, so a postponed repeat says the item that is current by then.
    auto item = currentItem;
    co_await MinigameManager::CallItem(item);
}

bool MatchManager::CheckItemForCurrent(const std::shared_ptr<Zandor::Data::Item>& item,
                                       Engine::Transform* trParent) {
    if (!currentItem) return false; // before the first call: no telling off
    // Matches by id and colour, so another copy of the called item may be dragged as well. An item
    // without a colour needs only the id.
    if (item && item->id == currentItem->id) {
        if (!item->Variation) return true;
        if (currentItem->Variation && item->Variation->id == currentItem->Variation->id) return true;
    }
    SpawnFeedback(objFeedbackWrong, trParent);
    AudioManager::Instance()->Play(clipWrong, VoiceChannel);
    // Waits out the wrong line before repeating, since both use the voice channel: a clip of 1
    // second gives a delay of 1.2 seconds.
    StartCoroutine(CallItem(LengthOf(clipWrong) + DelayAfterWrong));
    return false;
}

void MatchManager::OnFit(std::shared_ptr<Zandor::Data::Item> item, Engine::Transform* trParent,
                         Engine::Transform* trSlot) {
    auto* audio = AudioManager::Instance();
    if (item) {
        // Lowered before anything else, so that a repeat still waiting in CallItem finds 0 and
        // stops, and GameOver takes its winning branch.
        itemAmount -= 1;
        if (itemAmount <= 0) {
            // No right sound: the praise of the whole level follows.
            StartCoroutine(GameOver());
            return;
        }
        SpawnFeedback(objFeedbackRight, trParent);
        audio->Play(clipRight, EffectsChannel);
        // A right sound of 1.5 seconds gives a delay of 1; with DelayToChoose before it, the next
        // item is said about 2 seconds after the placement.
        StartCoroutine(CallForNextItem(LengthOf(clipRight) - RightOverlap));
        return;
    }
    if (trSlot) SpawnFeedback(objFeedbackWrong, trSlot);
    audio->Play(clipWrong, VoiceChannel);
    StartCoroutine(CallItem(LengthOf(clipWrong) + DelayAfterWrong));
}

} // namespace Zandor::Managers
