#pragma once
#include "Scripts/Data/GameData.h"
#include "Scripts/Data/Records/Item.h"
#include "Scripts/Data/Records/Level.h"
#include "Scripts/Utils/RandomPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class FieldVisitor;
class MethodTable;
} // namespace Engine

namespace Zandor::Minigames {
class LevelLabel;
}

namespace Zandor::Managers {

// What the five touch games share: the level being played and its saved key, the standard
// sounds, the item pool of the level's themes, feedback on cards, the end of a level, the
// count of won levels that feeds the pet's fun, and the way back to the main room. Every
// level is a fresh load of the game's scene; only the saved level and the won-level count
// carry over.
//
// A game manager overrides Awake (run this first, then set PrefsKey) and Start (run this
// first, then set maxLevels and build the board), and starts GameOver when its level ends.
class MinigameManager : public Engine::Component {
public:
    // The channel of the level's result lines and the wrong sound.
    static constexpr int VoiceChannel = 1;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(Engine::FieldVisitor& v) override;
    void Methods(Engine::MethodTable& m) override;

    // Leaves for the main room with the levels won on this visit.
    void OnClickBack();
    // itemPool over the items of the named themes, in their order; a theme listed twice, or an
    // item in two themes, is in the pool twice.
    void InitPool(const std::vector<std::string>& themes);
    // A copy of the pool's next item, free to take a colour; null when the pool is empty.
    std::shared_ptr<Zandor::Data::Item> GetRandomItem();
    // A right or wrong mark on a card or slot; it looks after itself from then on.
    void SpawnFeedback(const std::shared_ptr<Engine::Template>& feedback, Engine::Transform* parent);
    // Ends the level: won when itemAmount is 0 or less, otherwise lost.
    Engine::Routine GameOver();

    // Levels won since the fun they earn was last handed to the pet.
    static int StackedLevels() { return stackedLevels; }

    Engine::Transform* parentItems = nullptr;
    Zandor::Minigames::LevelLabel* labelLevel = nullptr;
    std::shared_ptr<Engine::Template> objFeedbackRight;
    std::shared_ptr<Engine::Template> objFeedbackWrong;
    Engine::GameObject* endingScreen = nullptr;
    float delayToStart = 0;
    float delayToChangeLevel = 0;
    int itemAmount = 0;
    std::shared_ptr<Zandor::Data::Item> currentItem;
    int maxLevels = 0;
    std::string PrefsKey;
    bool playing = false;
    std::shared_ptr<Engine::AudioClip> clipRight;
    std::shared_ptr<Engine::AudioClip> clipWin;
    std::shared_ptr<Engine::AudioClip> clipWrong;
    std::shared_ptr<Trevam::Data::GameData> gameDB;
    std::optional<Trevam::Utils::RandomPool<std::shared_ptr<Zandor::Data::Item>>> itemPool;
    int currentLevel = 0;

protected:
    // Item id to the colour ids already given to its copies on this board.
    using GivenColors = std::map<std::string, std::vector<std::string>>;

    // The themes a board draws from: all of the level's when it combines them, otherwise one
    // drawn afresh for every board.
    static std::vector<std::string> ThemeList(Zandor::Data::Level& level);
    // Gives the copy a colour its item has not yet had on this board, when one turns up
    // within a few draws.
    void GiveDistinctColor(Zandor::Data::Item& item, GivenColors& given);
    // Says the copy: its colour word, if it has one, then its item word, both on the voice
    // channel. Ends as the item word starts; each game decides what to wait after it.
    Engine::Routine CallItem(std::shared_ptr<Zandor::Data::Item> item);
    // The level's board, placed under parentItems; null (with a warning) when the level has none.
    Engine::GameObject* InstantiateBoard(const Zandor::Data::Level& level);
    static float LengthOf(const std::shared_ptr<Engine::AudioClip>& clip);

private:
    void ReportLevels();
    void ReloadScene();

    // Backs itemPool, which deals from it in place.
    std::vector<std::shared_ptr<Zandor::Data::Item>> poolContent;
    // Set once the child has asked to leave: a level that ends meanwhile must not load the
    // game again behind them, and a second press must not start a second trip.
    bool leaving = false;

    static inline int stackedLevels = 0;
};

} // namespace Zandor::Managers
