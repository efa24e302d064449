// The testers' level panel of the minigame scenes.
#include "MinigameFixture.h"

#include "Scripts/LevelDebugTool.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace {

using Zandor::DebugTool::LevelDebugTool;

class LevelDebugToolTest : public MinigameTest {
protected:
    static std::string Shown() { return Find("txtLevel")->GetComponent<Engine::Text>()->text(); }
};

// Nothing here calls SetAvailable, so this is the panel's state by default: its objects are not to
// be found in the scene.
TEST_F(LevelDebugToolTest, ChildrenNeverSeeThePanel) {
    LoadAlone("Memory");
    EXPECT_EQ(Find("objPanel"), nullptr);
    EXPECT_EQ(Find("btnPlus"), nullptr);
}

TEST_F(LevelDebugToolTest, TheButtonsSetEveryGamesLevelAndRestartTheGame) {
    struct Case {
        int shared;
        const char* button;
        int expected;
    };
    // The level stays within 1 to 10, and the limit applies after the step: 12 less 1 is 11, which
    // becomes 10.
    const Case cases[] = {
        {4, "btnPlus", 5}, {4, "btnLess", 3}, {10, "btnPlus", 10}, {1, "btnLess", 1}, {12, "btnLess", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shared) + " " + c.button);
        TearDown();
        SetUp();
        LevelDebugTool::SetAvailable(true);
        // Set before the scene loads, so that the panel starts from this level.
        LevelDebugTool::currentLevel = c.shared;
        LoadAlone("Memory");
        ClearRecords();
        Tap(c.button);
        const std::string n = " " + std::to_string(c.expected);
        // One tap writes the same level under all five games' keys, not only that of the running
        // game, and in this order.
        EXPECT_EQ(Saved(),
                  (std::vector<std::string>{"MaxLevelMinigameCups" + n, "MaxLevelMinigameFind" + n,
                                            "MaxLevelMinigameMemory" + n, "MaxLevelMinigameBingo" + n,
                                            "MaxLevelMinigameMatch" + n}));
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Memory"});
        Frames(1);
        EXPECT_EQ(Shown(), std::to_string(c.expected));
    }
}

TEST_F(LevelDebugToolTest, ARestartOfTheApplicationStartsTheSharedLevelAtOne) {
    LoadAlone("Memory");
    // The level is a static, which would outlive the scenes; setting up the application again has
    // to put it back to 1.
    LevelDebugTool::currentLevel = 6;
    TearDown();
    SetUp();
    EXPECT_EQ(LevelDebugTool::currentLevel, 1);
}

} // namespace
