// The minigame scenarios of the content pack, run through the real executable from the fun
// menu to the main room.
#include <gtest/gtest.h>

#include "ScenarioTrace.h"

#include "engine/audio/AudioClip.h"

#include <filesystem>

#include <optional>
#include <string>

namespace {

// Holds the trace of one scenario run. Run must come first in a test, since the other helpers read
// the trace it creates.
class MinigameScenarioTest : public ::testing::Test {
protected:
    void Run(const std::string& name) {
        run.emplace("minigames/" + name);
        EXPECT_EQ(run->exitCode, 0) << name;
    }
    size_t Find(const std::string& prefix, size_t from = 0) const { return run->Find(prefix, from); }
    bool Has(const std::string& prefix, size_t from) const { return run->Has(prefix, from); }
    // An index outside the trace gives -1 instead of reading past its lines.
    double At(size_t i) const { return i < run->lines.size() ? run->TimeOf(i) : -1; }
    const std::string& Event(size_t i) const { return run->EventOf(i); }

    std::optional<ScenarioTrace> run;
};

// Each search starts from the line the previous one found, so the test checks the order of events
// as well as their presence.
TEST_F(MinigameScenarioTest, AMemoryLevelWonFromTheFunMenu) {
    Run("memory-won.scn");
    const size_t game = Find("scene Memory");
    const size_t firstPair = Find("play 1 correct", game);
    // Starting one line further on keeps the first pair's sound from being found again as the
    // second.
    const size_t secondPair = Find("play 1 correct", firstPair + 1);
    const size_t solved = Find("anim card", secondPair);
    const size_t won = Find("play 1 VOGoodJob", solved);
    // The praise is due half a second after the card animation: with that at 40.0 s, anything from
    // 40.466 to 40.534 s passes.
    EXPECT_NEAR(At(won), At(solved) + 0.5, 0.034);
    const size_t saved = Find("prefs MaxLevelMinigameMemory 2", won);
    const size_t next = Find("scene Memory", saved);
    EXPECT_NEAR(At(next), At(won) + 2.5, 0.034);
    const size_t room = Find("scene RoomMain", next);
    // Once the room is back, the game must not load again.
    EXPECT_FALSE(Has("scene Memory", room));
    const size_t fun = Find("anim frameFun PulseGreen trigger", room);
    // One level's experience is saved as its star sets off.
    const size_t xp = Find("prefs PlayerLevel 5", fun);
    EXPECT_EQ(At(xp), At(fun));
}

// The length of an item's spoken word, from the pack the executable played; none for a clip
// that is no item word.
std::optional<double> WordLength(const std::string& clip) {
    const auto file = std::filesystem::path(ZANDOR_CONTENT_DIR) / "Audio/Voice/Items" / (clip + ".wav");
    if (!std::filesystem::exists(file)) return std::nullopt;
    auto sound = Engine::AudioClip::LoadResource(file, "Audio/Voice/Items/" + clip);
    if (!sound) return std::nullopt;
    return sound->Length();
}

// Takes every item word heard between the game's start and the return to the room, and requires
// the next "play 1" line to wait until that word's full length has passed.
TEST_F(MinigameScenarioTest, TwoMemoryWordCardsTurnedQuicklyAreEachSaidToTheEnd) {
    Run("memory-won.scn");
    const size_t game = Find("scene Memory");
    const size_t room = Find("scene RoomMain", game);
    int wordsFollowedByWords = 0;
    for (size_t i = game; i < room; ++i) {
        if (!Event(i).starts_with("play 1 ")) continue;
        // The prefix "play 1 " is seven characters long, so "play 1 correct" leaves "correct".
        // Clips without a file among the item words are skipped.
        const auto length = WordLength(Event(i).substr(7));
        if (!length) continue;
        const size_t next = Find("play 1 ", i + 1);
        // The millisecond of slack absorbs rounding in the times and the clip length.
        EXPECT_GE(At(next) - At(i), *length - 0.001)
            << Event(i) << " at " << At(i) << " cut by " << Event(next);
        if (WordLength(Event(next).substr(7))) ++wordsFollowedByWords;
    }
    // Without one word directly following another, the loop above could pass without meeting the
    // case this test is for.
    ASSERT_GT(wordsFollowedByWords, 0) << "the scenario no longer turns two word cards in one turn";
}

TEST_F(MinigameScenarioTest, ACupsLevelLostThenWonFromTheFunMenu) {
    Run("cups-lost-then-won.scn");
    const size_t game = Find("scene Cups");
    const size_t lost = Find("play 1 VOTryAgain", game);
    const size_t again = Find("scene Cups", lost);
    // A lost level loads the game again after the same 2.5 s as a won one.
    EXPECT_NEAR(At(again), At(lost) + 2.5, 0.034);
    const size_t right = Find("play 1 correct", again);
    const size_t won = Find("play 1 VOGoodJob", right);
    EXPECT_NEAR(At(won), At(right) + 0.5, 0.034);
    // The lost level saved nothing: the first save is the won level's.
    const size_t saved = Find("prefs MaxLevelMinigameCups", game);
    // The search leaves out the level number, so a save of any level after the game's start would
    // be found here first.
    EXPECT_EQ(Event(saved), "prefs MaxLevelMinigameCups 2");
    // These are positions in the trace: the save has to come after the praise.
    EXPECT_GT(saved, won);
    const size_t next = Find("scene Cups", saved);
    const size_t room = Find("scene RoomMain", next);
    const size_t fun = Find("anim frameFun PulseGreen trigger", room);
    EXPECT_EQ(At(Find("prefs PlayerLevel 5", fun)), At(fun));
}

} // namespace
