#include "Scripts/MiniGames/Find/FindManager.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/LevelFind.h"
#include "Scripts/MiniGames/Find/FindItem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodTable.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using Zandor::Managers::FindManager;
ENGINE_COMPONENT(FindManager, "FindManager");

namespace Zandor::Managers {

using Trevam::Audio::AudioManager;
using Zandor::Data::Item;
using Zandor::Minigames::Find::FindItem;

void FindManager::Fields(Engine::FieldVisitor& v) {
    MinigameManager::Fields(v);
    v.Field("fillTimer", fillTimer);
}

void FindManager::Methods(Engine::MethodTable& m) {
    MinigameManager::Methods(m);
    m.Method("OnClickBack", [this] { Leave(); });
}

void FindManager::Awake() {
    MinigameManager::Awake();
    PrefsKey = PlayerPrefsConstants::MaxLevelMinigameFind;
}

void FindManager::Start() {
    MinigameManager::Start();
    lastUpdate = Engine::Time::TimeSinceStartup();
    if (!gameDB) return;
    maxLevels = static_cast<int>(gameDB->FindGame.levels.size());
    if (fillTimer) fillTimer->fillAmount = 0;
    if (auto level = gameDB->GetFindLevel(currentLevel)) Setup(*level);
}

// Two copies of the called item side by side are easily taken for one picture, or found as
// one, by a young child; each copy should be a find of its own.
void FindManager::PlaceCopiesApart(int copies) {
    const size_t wanted = static_cast<size_t>(std::max(copies, 0));
    if (wanted < 2 || pictures.size() < 2) return;
    const auto distance = [](const FindItem* a, const FindItem* b) {
        const Engine::Vector3 d = a->transform()->position() - b->transform()->position();
        return std::hypot(d.x, d.y);
    };
    // Neighbours are pictures closer than half as far again as the board's closest pair.
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            nearest = std::min(nearest, distance(pictures[i], pictures[j]));
    const float apart = nearest * NeighbourDistanceShare;

    // Greedily in shuffled order, starting from each picture in turn until one start gives
    // every copy a place apart; the shuffle alone decides, so the board is as random as before.
    std::vector<FindItem*> best;
    for (size_t start = 0; start < pictures.size() && best.size() < wanted; ++start) {
        std::vector<FindItem*> chosen;
        for (size_t k = 0; k < pictures.size() && chosen.size() < wanted; ++k) {
            auto* picture = pictures[(start + k) % pictures.size()];
            if (std::none_of(chosen.begin(), chosen.end(),
                             [&](auto* c) { return distance(c, picture) < apart; }))
                chosen.push_back(picture);
        }
        if (chosen.size() > best.size()) best = std::move(chosen);
    }
    // A board too crowded for that many copies apart takes the next in shuffled order.
    for (auto* picture : pictures)
        if (best.size() < wanted && std::find(best.begin(), best.end(), picture) == best.end())
            best.push_back(picture);
    for (auto* picture : pictures)
        if (std::find(best.begin(), best.end(), picture) == best.end()) best.push_back(picture);
    pictures = std::move(best);
}

void FindManager::Setup(Zandor::Data::LevelFind& level) {
    auto* board = InstantiateBoard(level);
    if (!board) return;
    pictures = board->GetComponentsInChildren<FindItem>();
    const int n = static_cast<int>(pictures.size());
    if (n < level.correctItemsAmount)
        Engine::Log::Warning("The Find board of \"" + level.id + "\" has " + std::to_string(n) +
                             " pictures for " + std::to_string(level.correctItemsAmount) +
                             " finds: the level cannot be won");

    if (level.correctItemsAmount < 1)
        Engine::Log::Warning("The Find level \"" + level.id +
                             "\" has no finds: it is won when its time is up");
    if (level.timerDuration <= 0)
        Engine::Log::Warning("The Find level \"" + level.id + "\" has no time: it ends as its timer starts");

    for (int k = n; k >= 2; --k)
        std::swap(pictures[k - 1], pictures[Engine::Random::Range(0, k)]);
    PlaceCopiesApart(level.correctItemsAmount);

    const auto themes = ThemeList(level);
    InitPool(themes);
    size_t poolSize = 0;
    for (const auto& id : themes)
        if (auto theme = gameDB->GetThemeById(id)) poolSize += theme->items.size();
    itemDraws = 2 * static_cast<int>(poolSize) + 1;
    colorDraws = 2 * gameDB->ColorAmount() + 1;

    const bool coloured = level.hasColorVariation;
    currentItem = GetRandomItem();
    if (!currentItem) {
        Engine::Log::Warning("The themes of \"" + level.id + "\" hold no items for the Find board");
        return;
    }
    if (coloured) GiveAnyColor(*currentItem);

    auto decoy = coloured ? RecolouredCall() : GetRandomItem();
    int correct = 0, repeat = 0, group = 0;
    auto onClick = [this](FindItem* item) { OnClickItem(item); };
    for (auto* picture : pictures) {
        std::shared_ptr<Item> given;
        if (correct < level.correctItemsAmount) {
            // One object for every copy: a find is the called item itself.
            given = currentItem;
            ++correct;
        } else if (group < level.repeatedItems) {
            if (repeat < level.repeatAmount) {
                ++repeat;
            } else {
                decoy = NewDecoy(coloured);
                repeat = 0;
                ++group;
            }
            given = decoy;
        } else {
            given = FreshDistractor(coloured);
        }
        picture->Init(std::move(given), onClick);
    }

    maxDuration = level.timerDuration;
    itemAmount = level.correctItemsAmount;
    StartCoroutine(CallForItem());
}

void FindManager::GiveAnyColor(Item& item) {
    item.Variation = gameDB->GetRandomColorVariation();
}

bool FindManager::IsCalledItem(const Item& item) const {
    if (!currentItem || item.id != currentItem->id) return false;
    if (!currentItem->Variation) return true;
    return item.Variation && item.Variation->id == currentItem->Variation->id;
}

std::shared_ptr<Item> FindManager::RecolouredCall() {
    auto copy = currentItem->Clone();
    const auto calledColour = currentItem->Variation ? currentItem->Variation->id : std::string();
    for (int i = 0; i < colorDraws; ++i) {
        GiveAnyColor(*copy);
        if (!copy->Variation || copy->Variation->id != calledColour) return copy;
    }
    Engine::Log::Warning("A coloured Find level needs at least two colours: its first decoy is the called "
                         "item in the called colour");
    return copy;
}

std::shared_ptr<Item> FindManager::NewDecoy(bool coloured) {
    auto item = GetRandomItem();
    if (item && coloured) GiveAnyColor(*item);
    return item;
}

std::shared_ptr<Item> FindManager::FreshDistractor(bool coloured) {
    auto item = GetRandomItem();
    if (!item) return nullptr;
    if (coloured) {
        GiveAnyColor(*item);
        for (int i = 0; i < colorDraws && IsCalledItem(*item); ++i)
            GiveAnyColor(*item);
    } else {
        for (int i = 0; i < itemDraws && item && item->id == currentItem->id; ++i)
            item = GetRandomItem();
    }
    if (item && IsCalledItem(*item))
        Engine::Log::Warning("The themes of a Find level hold only the called item (\"" + item->id +
                             "\"): an item meant to differ from it is the same");
    return item;
}

Engine::Routine FindManager::CallForItem() {
    co_await Engine::WaitForSeconds(delayToStart);
    // Into a local first: a temporary inside a co_await expression is not safe with every
    // compiler we build with.
    auto called = CallItem(currentItem);
    co_await called;
    // A child quick enough to find everything during the call has already won.
    if (!ended) playing = true;
}

void FindManager::Update() {
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Leave();
    // The frame's time from the clock itself: the float frame delta, added up over a
    // level, falls short of the limit by more than the clock's tolerance and ends it a
    // frame late.
    const double now = Engine::Time::TimeSinceStartup();
    const double frame = now - lastUpdate;
    lastUpdate = now;
    if (!playing || ended) return;
    currentDuration += frame;
    if (Engine::Time::Reached(currentDuration, maxDuration)) {
        playing = false;
        currentDuration = maxDuration;
        EndLevel();
    }
    ShowTimer();
}

void FindManager::ShowTimer() {
    if (!fillTimer) return;
    fillTimer->fillAmount = maxDuration > 0 ? static_cast<float>(currentDuration / maxDuration) : 1.0f;
}

void FindManager::OnClickItem(FindItem* item) {
    if (!item || !item->Item() || ended) return;
    auto* audio = AudioManager::Instance();
    if (!IsCalledItem(*item->Item())) {
        item->CheckItem(false);
        audio->Play(clipWrong, VoiceChannel);
        return;
    }
    item->CheckItem(true);
    audio->Play(clipRight, VoiceChannel);
    itemAmount -= 1;
    if (itemAmount <= 0) EndLevel();
}

void FindManager::Leave() {
    // The level is given up: its clock must not run out behind the child on the way out,
    // nor a late tap win it.
    if (!ended) {
        ended = true;
        playing = false;
    }
    OnClickBack();
}

void FindManager::EndLevel() {
    // Decided once: a tap during the result must neither change it nor start a second end.
    ended = true;
    for (auto* picture : pictures)
        picture->allowInput = false;
    StartCoroutine(GameOver());
}

} // namespace Zandor::Managers
