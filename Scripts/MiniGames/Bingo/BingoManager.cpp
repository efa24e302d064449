/*
 * Runs a Bingo round: items are called out at a fixed pace and the child taps the matching cards
 * until none is left. Setup deals the board and builds realPool, the full set of items to call;
 * currentPool holds what is still to be called in the present pass. FixedUpdate draws from it
 * through ShowRandomCard, which sets currentItem, and OnClickCard judges taps against that item.
 * Setup must finish before playing is set, because the draws rely on both pools.
 */
#include "Scripts/MiniGames/Bingo/BingoManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/LevelBingo.h"
#include "Scripts/MiniGames/Bingo/BingoCard.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

using Zandor::Managers::BingoManager;
ENGINE_COMPONENT(BingoManager, "BingoManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;
using Zandor::Minigames::Bingo::BingoCard;

void BingoManager::Fields(Engine::FieldVisitor& v) {
    MinigameManager::Fields(v);
    v.Field("currentCard", currentCard);
    v.Field("currentCardTint", currentCardTint);
    v.Field("globe", globe);
    v.Field("cardDuration", cardDuration);
    v.Field("poolSize", poolSize);
    v.Field("objFeedbackHighlight", objFeedbackHighlight);
}

void BingoManager::Awake() {
    MinigameManager::Awake();
    PrefsKey = PlayerPrefsConstants::MaxLevelMinigameBingo;
}

void BingoManager::Start() {
    MinigameManager::Start();
    if (!gameDB) return;
    maxLevels = static_cast<int>(gameDB->BingoGame.levels.size());
    if (auto level = gameDB->GetBingoLevel(currentLevel)) Setup(*level);
}

void BingoManager::Setup(Zandor::Data::LevelBingo& level) {
    auto* board = InstantiateBoard(level);
    if (!board) return;
    cards = board->GetComponentsInChildren<BingoCard>();
    cardDuration = level.cardDuration;
    poolSize = static_cast<float>(level.poolSize);
    if (poolSize > MaxPoolSize) {
        Engine::Log::Warning("The Bingo level \"" + level.id + "\" asks for a calling pool of " +
                             std::to_string(level.poolSize) + " items; it is held to " +
                             std::to_string(MaxPoolSize));
        poolSize = MaxPoolSize;
    }

    // The content's own items: every draw hands out a copy, free to take a colour.
    currentPool.clear();
    for (const auto& id : ThemeList(level))
        if (auto theme = gameDB->GetThemeById(id))
            currentPool.insert(currentPool.end(), theme->items.begin(), theme->items.end());

    // The board's items go in first, so every dealt card can be called, even when poolSize is
    // below the number of cards. With 9 cards, 12 theme items and a poolSize of 20, the board
    // takes 9, the loop adds the other 3, and the last 8 are drawn from those 12 again.
    realPool.clear();
    GivenColors given;
    auto onClick = [this](BingoCard* card) { OnClickCard(card); };
    for (auto* card : cards) {
        auto item = GetOptionFromPool();
        if (!item) {
            Engine::Log::Warning("The themes of \"" + level.id + "\" hold no items for the Bingo board");
            break;
        }
        if (level.hasColorVariation) GiveDistinctColor(*item, given);
        card->Init(item, onClick);
        realPool.push_back(std::move(item));
    }
    // Once the theme items run out the board's own copies are dealt again, so the pool grows
    // on every turn and this ends.
    while (!realPool.empty() && static_cast<float>(realPool.size()) < poolSize) {
        auto item = GetOptionFromPool();
        if (!item) break;
        if (level.hasColorVariation) GiveDistinctColor(*item, given);
        realPool.push_back(std::move(item));
    }

    // Calling starts from the full set; what the dealing left in currentPool is dropped.
    currentPool = realPool;
    playing = true;
    // Counts the cards still to be found. It is set after the dealing because GetOptionFromPool
    // turns hints on at a refill once this is above zero.
    itemAmount = static_cast<int>(cards.size());
    cardDelayCon = delayToStart;
}

std::shared_ptr<Zandor::Data::Item> BingoManager::GetOptionFromPool() {
    if (currentPool.empty()) {
        currentPool = realPool;
        // During the set-up nothing is on the board yet, so refills there give no hints.
        if (itemAmount > 0) allowHighlight = true;
    }
    if (currentPool.empty()) return nullptr;
    const int index = Engine::Random::Range(0, static_cast<int>(currentPool.size()));
    auto item = currentPool[static_cast<size_t>(index)];
    // Removing the entry means each one is called once per pass. With 20 entries, the 21st call
    // refills the pool and switches hints on.
    currentPool.erase(currentPool.begin() + index);
    return item ? item->Clone() : nullptr;
}

void BingoManager::FixedUpdate() {
    if (!playing) return;
    cardDelayCon -= static_cast<double>(Engine::Time::FixedStepNanos) / 1e9;
    // The tolerance absorbs rounding left by repeated subtraction, which could otherwise delay a
    // call by one step. With steps of 0.02 seconds, a wait of 3 seconds takes 150 of them.
    if (cardDelayCon > Engine::Time::WaitTolerance) return;
    cardDelayCon = cardDuration;
    ShowRandomCard();
}

void BingoManager::ShowRandomCard() {
    currentItem = GetOptionFromPool();
    if (!currentItem) return;

    // The picture stays hidden until the child finds it.
    if (currentCard) {
        currentCard->sprite = currentItem->spriteMain;
        currentCard->gameObject()->SetActive(false);
    }
    if (currentCardTint) {
        if (currentItem->Variation) {
            currentCardTint->sprite = currentItem->spriteTint;
            currentCardTint->color = currentItem->Variation->color;
        }
        currentCardTint->gameObject()->SetActive(false);
    }
    StartCoroutine(CallItemRoutine());
    if (globe) globe->SetTrigger(Param_Spin);
    // Checked after the draw, which may have just refilled the pool, so that same call already
    // gets its hint.
    if (allowHighlight) HighlightCard();
}

Engine::Routine BingoManager::CallItemRoutine() {
    if (!currentItem) co_return;
    auto* audio = AudioManager::Instance();
    if (currentItem->Variation) {
        auto colour = currentItem->Variation->audio;
        audio->Play(colour, VoiceChannel);
        const float said = LengthOf(colour);
        // Both words use VoiceChannel, so the name waits for the colour to end: after a colour
        // word of 0.8 seconds it starts 0.8 seconds later.
        co_await Engine::WaitForSeconds(said);
    }
    // The item current now: a draw during the colour word has moved it on.
    if (currentItem) audio->Play(currentItem->audio, VoiceChannel);
}

void BingoManager::HighlightCard() {
    if (!currentItem) return;
    for (auto* card : cards) {
        // Found cards are passed over and the first open match is marked. A called item that is
        // not on the board gives no hint.
        if (card->disabled || !card->Item() || card->Item()->id != currentItem->id) continue;
        SpawnFeedback(objFeedbackHighlight, card->transform());
        return;
    }
}

// Compares ids because each draw is a clone, never the card's own object. Colour counts only when
// the called item has one: for a red apple, a blue apple card is wrong.
bool BingoManager::IsCurrent(const BingoCard& card) const {
    const auto& item = card.Item();
    if (!item || !currentItem || item->id != currentItem->id) return false;
    if (!currentItem->Variation) return true;
    return item->Variation && item->Variation->id == currentItem->Variation->id;
}

void BingoManager::OnClickCard(BingoCard* card) {
    // Before the first call there is nothing to find.
    if (!card || card->disabled || !currentItem) return;
    auto* audio = AudioManager::Instance();
    if (!IsCurrent(*card)) {
        SpawnFeedback(objFeedbackWrong, card->transform());
        audio->Play(clipWrong, VoiceChannel);
        return;
    }

    SpawnFeedback(objFeedbackRight, card->transform());
    // Played on a channel of its own, apart from the one that carries the called words.
    audio->Play(clipRight, RightChannel);
    if (currentCard) currentCard->gameObject()->SetActive(true);
    if (currentCardTint && currentItem->Variation) currentCardTint->gameObject()->SetActive(true);
    --itemAmount;
    // A disabled card is turned away at the top of this method, so a second tap cannot lower
    // itemAmount again. currentItem stays set, so another card with the same picture and colour
    // can still be taken on this call.
    card->Disable();
    if (itemAmount <= 0) StartCoroutine(GameOver());
}

} // namespace Zandor::Managers
