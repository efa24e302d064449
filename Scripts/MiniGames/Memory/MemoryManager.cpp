/*
 * Deals pairs of cards and judges them two at a time. Each accepted tap starts a ShowCard
 * coroutine: the first of a turn stores its card in selectedCard, the second compares with it and
 * ends the turn. The two coroutines may overlap, so firstCard lets the second wait until the first
 * has finished its word. allowInput is closed from the second tap until the verdict has been
 * shown, which keeps a third card out of the turn.
 */
#include "Scripts/MiniGames/Memory/MemoryManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/MiniGames/Memory/MemoryCard.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

#include <utility>
#include <vector>

using Zandor::Managers::MemoryManager;
ENGINE_COMPONENT(MemoryManager, "MemoryManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;
using Zandor::Minigames::Memory::MemoryCard;

void MemoryManager::Fields(Engine::FieldVisitor& v) {
    MinigameManager::Fields(v);
    v.Field("revealDuration", revealDuration);
    v.Field("delayToCheckCards", delayToCheckCards);
    v.Field("delayToHideCards", delayToHideCards);
}

void MemoryManager::Awake() {
    MinigameManager::Awake();
    // Set before Start, where the base class reads the saved level under this key.
    PrefsKey = PlayerPrefsConstants::MaxLevelMinigameMemory;
    instance = this;
}

void MemoryManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MemoryManager::Start() {
    MinigameManager::Start();
    if (!gameDB) return;
    maxLevels = static_cast<int>(gameDB->MemoryGame.levels.size());
    if (auto level = gameDB->GetMemoryLevel(currentLevel)) Setup(*level);
}

void MemoryManager::Setup(Zandor::Data::LevelMemory& level) {
    auto* board = InstantiateBoard(level);
    if (!board) return;
    auto cards = board->GetComponentsInChildren<MemoryCard>();
    const int n = static_cast<int>(cards.size());
    if (n % 2 != 0)
        Engine::Log::Warning("The Memory board of \"" + level.id + "\" has " + std::to_string(n) +
                             " cards: the last one has no partner");

    // The pairs are dealt to neighbours in the list, so the list is shuffled first.
    for (int k = n; k >= 2; --k)
        std::swap(cards[k - 1], cards[Engine::Random::Range(0, k)]);

    InitPool(ThemeList(level));
    GivenColors given;
    std::shared_ptr<Zandor::Data::Item> pending;
    auto onClick = [this](MemoryCard* card) { OnClickCard(card); };
    // Cards are dealt in twos: the first takes a new item as a picture and leaves it in pending,
    // the second takes the same item as a word and empties pending for the next pair.
    for (auto* card : cards) {
        if (!pending) {
            pending = GetRandomItem();
            if (!pending) {
                Engine::Log::Warning("The themes of \"" + level.id + "\" hold no items for the Memory board");
                break;
            }
            // Done once, before the picture card's Init; the word card gets the same item object
            // and so the same colour.
            if (level.hasColorVariation) GiveDistinctColor(*pending, given);
            card->Init(pending, false, onClick);
        } else {
            card->Init(std::move(pending), true, onClick);
            pending = nullptr;
        }
    }
    // Counts cards, not pairs: a board of 8 goes 8, 6, 4, 2, 0 and is won at 0.
    itemAmount = n;
}

void MemoryManager::OnClickCard(MemoryCard* card) {
    if (!allowInput || !card) return;
    // Read before ShowCard starts, because ShowCard itself sets selectedCard.
    const bool first = !selectedCard;
    if (!first) allowInput = false;
    auto turn = StartCoroutine(ShowCard(card));
    // Only the first card's coroutine is stored. The second one waits for firstCard to be done,
    // and would wait for itself if it were stored here.
    if (first) firstCard = turn;
}

Engine::Routine MemoryManager::ShowCard(MemoryCard* card) {
    // This also stops the card from taking taps, so the same card cannot come back as the second
    // of the turn.
    card->ToggleVisibility(true);
    if (!selectedCard) {
        // Set before any wait: the second tap may come while this card is still speaking.
        selectedCard = card;
        co_await Engine::WaitForSeconds(revealDuration);
        if (card->IsAudio()) co_await SayItem(card->Item());
        co_return;
    }

    MemoryCard* first = selectedCard;
    co_await Engine::WaitForSeconds(revealDuration);
    // Both words share the voice channel, where a new clip stops the one before: a child who
    // turns two word cards quickly still hears the first word to its end.
    const auto firstDone = [turn = firstCard] { return turn.IsDone(); };
    if (card->IsAudio()) {
        co_await Engine::WaitUntil(firstDone);
        co_await SayItem(card->Item());
    }
    co_await Engine::WaitForSeconds(delayToCheckCards);
    // Needed when the second card is a picture, which skipped the wait above: the verdict plays on
    // the voice channel and would cut off the first card's word.
    co_await Engine::WaitUntil(firstDone);

    auto* audio = AudioManager::Instance();
    if (IsPair(*first, *card)) {
        SpawnFeedback(objFeedbackRight, first->transform());
        SpawnFeedback(objFeedbackRight, card->transform());
        audio->Play(clipRight, VoiceChannel);
        co_await Engine::WaitForSeconds(delayToHideCards);
        first->Disable();
        card->Disable();
        // Must be lowered before GameOver, which reads a remaining amount above 0 as a lost level.
        // On the win allowInput stays false, so no tap is taken while the level ends.
        itemAmount -= 2;
        if (itemAmount < 1) {
            StartCoroutine(GameOver());
            co_return;
        }
    } else {
        SpawnFeedback(objFeedbackWrong, first->transform());
        SpawnFeedback(objFeedbackWrong, card->transform());
        audio->Play(clipWrong, VoiceChannel);
        co_await Engine::WaitForSeconds(delayToHideCards);
        first->ToggleVisibility(false);
        card->ToggleVisibility(false);
    }
    // The turn is released only after both cards are face down or disabled; opened earlier, a tap
    // would be judged against the old first card.
    selectedCard = nullptr;
    allowInput = true;
}

Engine::Routine MemoryManager::SayItem(std::shared_ptr<Zandor::Data::Item> item) {
    if (!item) co_return;
    co_await CallItem(item);
    // CallItem waits for the colour's clip but only starts the item's own, so its length is waited
    // for here. Callers can then rely on the word being over.
    co_await Engine::WaitForSeconds(LengthOf(item->audio));
}

bool MemoryManager::IsPair(const MemoryCard& first, const MemoryCard& second) {
    const auto& a = first.Item();
    const auto& b = second.Item();
    // Ids are compared because a pool may deal the same item to two pairs; cards from both can
    // then match each other.
    if (!a || !b || a->id != b->id) return false;
    if (b->Variation && (!a->Variation || a->Variation->id != b->Variation->id)) return false;
    // One must be the picture and the other the word: two pictures of the same item are no pair.
    return first.IsAudio() != second.IsAudio();
}

} // namespace Zandor::Managers
