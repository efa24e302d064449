// The shared level lifecycle of the touch games, on a game of the tests' own whose levels end
// when the test says so.
#include "MinigameFixture.h"

#include "Scripts/Behaviours/UI/LevelLabel.h"
#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/Records/LevelMemory.h"
#include "Scripts/LevelDebugTool.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Managers/RewardManager.h"
#include "Scripts/MiniGames/MinigameManager.h"

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <optional>
#include <set>

namespace {

using Zandor::Managers::MinigameManager;
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameFind;

// Five levels; a level ends when the test calls End.
class ScriptedGame : public MinigameManager {
public:
    using MinigameManager::GiveDistinctColor;
    using MinigameManager::SpawnFeedback;
    using MinigameManager::GivenColors;
    using MinigameManager::ThemeList;

    // Awake sets this and OnDestroy clears it, so it is null until a Scripted scene is loaded, and
    // Game() must not be called before then.
    static inline ScriptedGame* instance = nullptr;
    int levels = 5;

    // The base class goes first: labelLevel, endingScreen and delayToChangeLevel in the scene's
    // JSON are fields this class does not list itself, so they would stay unset without that call.
    void Fields(Engine::FieldVisitor& v) override {
        MinigameManager::Fields(v);
        v.Field("levels", levels);
    }
    // The key is set here and not in Start, so that the base class's Start already finds it when
    // the saved level is needed.
    void Awake() override {
        MinigameManager::Awake();
        PrefsKey = Key;
        instance = this;
    }
    // Both values are written after the base Start, so they stand whatever it left there. One item
    // remaining means a board still in play, until End changes it.
    void Start() override {
        MinigameManager::Start();
        maxLevels = levels;
        itemAmount = 1;
    }
    // On a reload the next game's Awake may already have put itself in instance; the comparison
    // keeps the old game from clearing the new one's pointer.
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    // The number of items left is what tells GameOver a win from a loss: 0 is won, 1 is lost.
    // GameOver is a coroutine, so its effects come over the following frames and the test has to
    // run the clock to see them.
    void End(bool won) {
        itemAmount = won ? 0 : 1;
        StartCoroutine(GameOver());
    }
};
// Registers the class under the name that the scene's JSON gives as its component type.
ENGINE_COMPONENT(ScriptedGame, "ScriptedGame");

// Must equal delayToChangeLevel in the scene below; the two are written separately, and the tests
// time the reload by this one.
constexpr double ChangeLevel = 1.0;

class FrameworkTest : public MinigameTest {
protected:
    // Writes the scene once per suite, and again for FrameworkVisitTest, which inherits this. The
    // label and the ending screen are the pack's own templates, found by the object paths given in
    // the game's fields, and the back button calls OnClickBack on the root object by name.
    static void SetUpTestSuite() {
        MinigameTest::SetUpTestSuite();
        WriteScene("Scripted", R"({"name": "Scripted", "objects": [{
            "name": "Scripted",
            "components": [{"type": "Canvas"},
                           {"type": "ScriptedGame", "labelLevel": "Scripted/labelLevel",
                            "endingScreen": "Scripted/endingScreen", "delayToChangeLevel": 1.0}],
            "children": [{"template": "Templates/Minigames/EndingScreen"},
                         {"template": "Templates/Minigames/LevelLabel", "position": [360, 1205]},
                         {"name": "btnBack", "position": [80, 1205], "size": [110, 110],
                          "components": [{"type": "Image"},
                                         {"type": "Button", "onClick": [{"target": "Scripted", "method": "OnClickBack"}]}]}]
        }]})");
    }

    // A reload replaces the game object, so a reference taken from here must not be kept across
    // one; call it again instead.
    static ScriptedGame& Game() { return *ScriptedGame::instance; }
    static int Label() { return Find("labelLevel")->GetComponent<Zandor::Minigames::LevelLabel>()->Level(); }
    // Reaches the game from the main room, as the fun menu does.
    void Enter() {
        // The records are cleared only once the game's scene is active, so Scenes() and Saved()
        // later hold nothing of the way in. A failed ASSERT here leaves this helper only, and the
        // calling test goes on.
        Zandor::Managers::GameController::Instance()->ChangeRoom("Scripted", false);
        Run(1.2);
        ASSERT_EQ(ActiveScene(), "Scripted");
        ClearRecords();
    }
    void WinOneAndReload() {
        // Half a second to the praise and the save, then the delay before the level changes, then
        // a margin that takes the clock past the reload: 1.6 s in all.
        Game().End(true);
        Run(0.5 + ChangeLevel + 0.1);
    }
};

TEST_F(FrameworkTest, LevelEndsAloneSaveTheNextLevelOrStartOver) {
    struct Case {
        const char* what;
        std::optional<int> saved;
        bool won;
        std::optional<int> written; // what the game saves, if anything
        bool reloads;               // or shows the ending screen
        int labelBefore;
    };
    // With five levels a win saves the level plus one, and a win on level 5 or beyond saves 1 and
    // shows the ending screen. So 2 gives 3, while 9 gives 1 although its label still reads 9. A
    // negative level is first raised to 0: -3 shows 0 and saves 1. A loss writes nothing.
    const Case cases[] = {
        {"first visit", std::nullopt, true, 2, true, 1},
        {"a level in the middle", 2, true, 3, true, 2},
        {"the last level", 5, true, 1, false, 5},
        {"a saved level past the table", 9, true, 1, false, 9},
        {"a saved level of 0", 0, true, 1, true, 0},
        {"a saved level below 0 counts as 0", -3, true, 1, true, 0},
        {"a lost level", 3, false, std::nullopt, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh application. Closing first and opening again keeps the pairs
        // matched with the SetUp and TearDown that gtest itself calls around the test.
        TearDown();
        SetUp();
        // Has to come before the load, because the game takes its level from the store as it
        // starts.
        if (c.saved) PrefsStore::WriteInt(Key, *c.saved);
        LoadAlone("Scripted");
        EXPECT_EQ(Label(), c.labelBefore);
        // Drops the load just made, so that an empty Scenes() below means that no reload has
        // happened yet.
        ClearRecords();

        Game().End(c.won);
        const double end = Now();
        Run(0.5);
        const char* line = c.won ? "play 1 VOGoodJob" : "play 1 VOTryAgain";
        EXPECT_NEAR(HeardAt(line), end + 0.5, 0.021);
        if (c.written)
            EXPECT_EQ(Saved(), std::vector<std::string>{std::string(Key) + " " + std::to_string(*c.written)});
        else
            EXPECT_TRUE(Saved().empty());
        // The ending screen is looked for at the same moment as the voice line, well before the
        // level change falls due.
        EXPECT_EQ(Find("endingScreen") != nullptr, !c.reloads);

        // Brackets the reload, due at 1.5 s: this stops at 1.46 s, where nothing may have loaded,
        // and the next run ends at 1.52 s, where it must have.
        Run(ChangeLevel - 0.04);
        EXPECT_TRUE(Scenes().empty()) << "reloaded before delayToChangeLevel";
        Run(0.06);
        EXPECT_EQ(Scenes(), c.reloads ? std::vector<std::string>{"Scripted"} : std::vector<std::string>{});
        if (c.reloads) {
            Frames(1);
            // After a loss the reloaded game plays the same level again: the saved one, or level 1
            // when nothing was ever saved.
            const int expected = c.written ? *c.written : (c.saved ? *c.saved : 1);
            EXPECT_EQ(Game().currentLevel, expected);
        }
        // Without the pet nobody takes the won levels; they wait for a visit that has one.
        EXPECT_EQ(MinigameManager::StackedLevels(), c.won ? 1 : 0);
    }
}

// A game spawns a mark on every tap; marks that stayed after fading would pile up unseen
// until the scene reloads.
TEST_F(FrameworkTest, FeedbackMarksGoAwayOnceTheyHaveFaded) {
    LoadAlone("Scripted");
    for (const char* name : {"FeedbackRight", "FeedbackWrong"}) {
        const auto mark = Engine::Resources::Load<Engine::Template>(std::string("Templates/Minigames/") + name);
        ASSERT_TRUE(mark) << name;
        // The spawned object bears the template's name with a small first letter: FeedbackRight
        // becomes feedbackRight.
        std::string object = name;
        object[0] = 'f';
        Game().SpawnFeedback(mark, Find("Scripted")->transform());
        // Bounds the mark's life from both sides: still there after one second, gone after two.
        Run(1.0);
        EXPECT_NE(Find(object), nullptr) << object << " went before it faded";
        Run(1.0);
        EXPECT_EQ(Find(object), nullptr) << object << " stayed";
    }
}

TEST_F(FrameworkTest, AWonLevelMovesTheDebugPanelsLevelOn) {
    PrefsStore::WriteInt(Key, 3);
    LoadAlone("Scripted");
    WinOneAndReload();
    EXPECT_EQ(Zandor::DebugTool::LevelDebugTool::currentLevel, 4);
}

TEST_F(FrameworkTest, ThePoolHoldsTheItemsOfEveryNamedThemeAndDealsCopies) {
    LoadAlone("Scripted");
    auto& game = Game();
    const auto animals = game.gameDB->GetThemeById("animals");
    // A theme named twice is put in twice and an unknown name adds nothing, so the pool holds the
    // animals two times over.
    game.InitPool({"animals", "no such theme", "animals"});
    EXPECT_EQ(game.itemPool->Objs().size(), 2 * animals->items.size());
    auto copy = game.GetRandomItem();
    ASSERT_NE(copy, nullptr);
    // Colours the dealt copy, then looks through the theme's own items: had the pool dealt the
    // originals, the colour would show up there and stay for later boards.
    copy->Variation = game.gameDB->Colors[0];
    for (auto& item : animals->items) {
        EXPECT_NE(item, copy);
        EXPECT_EQ(item->Variation, nullptr) << "a copy's colour reached the content";
    }
    // A new call replaces the earlier pool. With no known theme the pool is empty, and drawing
    // from it gives null, which callers must expect.
    game.InitPool({"no such theme"});
    EXPECT_EQ(game.GetRandomItem(), nullptr);
}

TEST_F(FrameworkTest, ABoardDrawsFromAllItsThemesOrFromOneAtATime) {
    LoadAlone("Scripted");
    Zandor::Data::LevelMemory level;
    level.themes = {"animals", "food", "toys"};
    level.hasThemeCombination = true;
    EXPECT_EQ(ScriptedGame::ThemeList(level), level.themes);
    level.hasThemeCombination = false;
    std::vector<std::string> drawn;
    // Without the combination each call gives a single theme, and three calls over three themes
    // give each once. The draws are sorted before comparing because their order is not fixed.
    for (int board = 0; board < 3; ++board) {
        auto list = ScriptedGame::ThemeList(level);
        ASSERT_EQ(list.size(), 1u);
        drawn.push_back(list[0]);
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"animals", "food", "toys"})) << "one pass over the themes";
}

TEST_F(FrameworkTest, CopiesOfOneItemGetColoursItHasNotHadOnTheBoard) {
    LoadAlone("Scripted");
    auto& game = Game();
    const int colours = game.gameDB->ColorAmount();
    ASSERT_GT(colours, 1);
    const auto apple = game.gameDB->GetThemeById("food")->items[0];
    ScriptedGame::GivenColors given;
    std::set<std::string> seen;
    // One copy for each colour there is: if any colour were given twice, the set of ids would end
    // up smaller than the number of colours.
    for (int i = 0; i < colours; ++i) {
        auto copy = apple->Clone();
        game.GiveDistinctColor(*copy, given);
        ASSERT_NE(copy->Variation, nullptr);
        seen.insert(copy->Variation->id);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), colours);
    // Every colour used: the copy keeps the last one drawn, and nothing is added.
    auto extra = apple->Clone();
    game.GiveDistinctColor(*extra, given);
    EXPECT_NE(extra->Variation, nullptr);
    EXPECT_EQ(static_cast<int>(given[apple->id].size()), colours);
    // Another item has its own list.
    auto banana = game.gameDB->GetThemeById("food")->items[1]->Clone();
    game.GiveDistinctColor(*banana, given);
    EXPECT_EQ(given[banana->id].size(), 1u);
}

// Boots the whole application, so that the pet and the rewards exist and won levels have somewhere
// to go; the tests above load the scene alone.
class FrameworkVisitTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Boot();
        // The starting values are read after Boot, and the checks compare differences, so they do
        // not depend on what a new player begins with.
        funBefore = Pets().statusFun;
        xpBefore = Rewards().Level();
    }
    static Zandor::Managers::PetManager& Pets() { return *Zandor::Managers::PetManager::Instance(); }
    static Zandor::Managers::RewardManager& Rewards() { return *Zandor::Managers::RewardManager::Instance(); }
    // Waits for the main room to settle the fun and for the star's experience to land.
    void ExpectLevelsReported(int levels) {
        Run(5);
        EXPECT_EQ(ActiveScene(), "RoomMain");
        // Each level is worth 10 fun and 5 experience, so two wins must add 20 and 10. The empty
        // stack shows that the levels were handed over and cannot be counted again on a later
        // visit.
        EXPECT_NEAR(Pets().statusFun - funBefore, 10.0f * levels, 0.1f);
        EXPECT_FLOAT_EQ(Rewards().Level() - xpBefore, 5.0f * levels);
        EXPECT_EQ(MinigameManager::StackedLevels(), 0);
    }
    float funBefore = 0, xpBefore = 0;
};

TEST_F(FrameworkVisitTest, ThePetPlaysWhileTheGameRuns) {
    Enter();
    EXPECT_EQ(Pets().CurrentState(), Zandor::Managers::PetManager::PetState::Playing);
}

TEST_F(FrameworkVisitTest, TwoWinsThenBackReportTwoLevels) {
    Enter();
    WinOneAndReload();
    WinOneAndReload();
    // The count outlives the reload between the two wins, and stays until the child leaves the
    // game.
    EXPECT_EQ(MinigameManager::StackedLevels(), 2);
    Tap("btnBack");
    ExpectLevelsReported(2);
}

TEST_F(FrameworkVisitTest, BackWithoutAWinReportsNothing) {
    Enter();
    Tap("btnBack");
    ExpectLevelsReported(0);
}

TEST_F(FrameworkVisitTest, TheLastLevelReportsAtOnceAndReturnsThreeSecondsLater) {
    // Level 4 needs two wins to reach the end: the first moves on to 5, the second is won on the
    // last level.
    PrefsStore::WriteInt(Key, 4);
    Enter();
    WinOneAndReload();
    Game().End(true);
    Run(0.5);
    EXPECT_EQ(Saved().back(), std::string(Key) + " 1");
    EXPECT_NE(Find("endingScreen"), nullptr);
    // The ending screen hands the levels over by itself, with no press of the back button.
    EXPECT_EQ(MinigameManager::StackedLevels(), 0);
    // Stops 3.4 s after the end of the level, just short of the return to the main room at 3.5 s.
    Run(2.9);
    EXPECT_EQ(ActiveScene(), "Scripted");
    ExpectLevelsReported(2);
    EXPECT_EQ(PrefsStore::ReadInt(Key), 1);
}

TEST_F(FrameworkVisitTest, LeavingWhileTheNextLevelWaitsDropsTheReload) {
    struct Case {
        const char* what;
        bool lastLevel;
        bool escape;
        bool atTheLastMoment; // in the very frame the level's end falls due
    };
    const Case cases[] = {
        {"back button, a level won", false, false, false},
        {"escape key, a level won", false, true, false},
        {"back button as the next level falls due", false, false, true},
        {"escape key as the next level falls due", false, true, true},
        {"back button on the ending screen", true, false, false},
        {"back button as the ending screen ends", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls reach the SetUp of this class, so each row also boots again and takes new
        // starting values for fun and experience.
        TearDown();
        SetUp();
        if (c.lastLevel) PrefsStore::WriteInt(Key, 5);
        Enter();
        Game().End(true);
        const double due = 0.5 + (c.lastLevel ? 3.0 : ChangeLevel);
        // A tap lands on its second frame, a key on its first.
        const double press = c.escape ? FrameSeconds : 2 * FrameSeconds;
        // In the tight rows the press is timed to take effect in the very frame the wait ends. The
        // other rows press at 0.6 s, when the win is already saved and only the wait remains.
        Run(c.atTheLastMoment ? due - press : 0.6);
        if (c.escape)
            PressEscape();
        else
            Tap("btnBack");
        // Long enough for a reload that was not dropped to show: the latest one would fall due 3.5
        // s after the win.
        Run(6);
        EXPECT_EQ(Scenes(), std::vector<std::string>{"RoomMain"}) << "the game came back behind the child";
        EXPECT_EQ(Pets().CurrentState(), Zandor::Managers::PetManager::PetState::Idle);
        EXPECT_EQ(PrefsStore::ReadInt(Key), c.lastLevel ? 1 : 2);
        EXPECT_NEAR(Pets().statusFun - funBefore, 10.0f, 0.1f);
        // Escape asks the application to quit besides leaving the game, and the won level still
        // reaches the pet in that case.
        EXPECT_EQ(Engine::Application::IsQuitting(), c.escape);
    }
}

} // namespace
