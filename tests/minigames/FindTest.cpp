// Find on the pack's own scene and boards, on the simulated clock.
#include "MinigameFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/MiniGames/Find/FindItem.h"
#include "Scripts/MiniGames/Find/FindManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using Zandor::Managers::FindManager;
using Zandor::Minigames::Find::FindItem;
// Deals Find boards from fixed seeds and checks their layout, the order of their pictures, the
// timer and both endings. Play seeds the generator before loading the scene, so the deal follows
// from level and seed; Replay does the same on a fresh fixture for tests that go through several
// boards. Dealing checks rely on picture order: the called copies, then the decoy groups, then
// single distractors. Timing checks step to the moment the timer starts and measure from there,
// reading sounds, saved levels and loaded scenes from the fixture's records.
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameFind;
constexpr double Frame = 0.02 + 1e-3; // the fixture's frames, and a little

class FindTest : public MinigameTest {
protected:
    // Seed and level must both be set before the load, because the board is dealt while the scene
    // starts. The check for pictures stops later loops from passing on an empty board.
    void Play(int level, uint64_t seed = 11) {
        Engine::Random::Seed(seed);
        PrefsStore::WriteInt(Key, level);
        LoadAlone("Find");
        game = Find("Find")->GetComponent<FindManager>();
        ASSERT_NE(game, nullptr);
        ASSERT_FALSE(game->Pictures().empty());
        ClearRecords();
    }
    // Plays the same level again on a new board of another seed, as a fresh start would.
    void Replay(int level, uint64_t seed) {
        // Pictures, items and record references taken from the previous board must not be used
        // after this; Play fetches the new manager.
        TearDown();
        SetUp();
        Play(level, seed);
    }
    int Correct() const { return game->itemAmount; }
    const std::vector<FindItem*>& Pictures() const { return game->Pictures(); }
    // The pictures after the called copies, in the order they were dealt.
    std::vector<FindItem*> Others() const {
        const auto& all = Pictures();
        // Taken from the level's record, because itemAmount goes down with each find and would
        // move the cut during play.
        const int found = game->gameDB->GetFindLevel(game->currentLevel)->correctItemsAmount;
        return {all.begin() + found, all.end()};
    }
    // The called copies share one item object, so comparing pointers finds them and leaves out the
    // same item in another colour.
    std::vector<FindItem*> Called() const {
        std::vector<FindItem*> out;
        for (auto* p : Pictures())
            if (p->Item() == game->currentItem) out.push_back(p);
        return out;
    }
    // Compares ids, so it also skips the called item in another colour and returns a picture of a
    // different item altogether.
    FindItem* AnyWrong() const {
        for (auto* p : Pictures())
            if (p->Item()->id != game->currentItem->id) return p;
        return nullptr;
    }
    // When the item word of the call is heard (the colour word comes before it).
    double ItemWordAt() const { return HeardAt("play 1 " + game->currentItem->audio->Name()); }
    // Runs until the call has been said and the timer runs.
    void UntilTimed() {
        // At 0.02 s a frame, 500 frames allow ten seconds for the call before the assertion fails.
        for (int i = 0; i < 500 && !game->playing; ++i)
            Frames(1);
        ASSERT_TRUE(game->playing);
    }
    // Counts whole entries that are equal to the text, since the records were last cleared.
    int Count(const std::string& heard) const {
        const auto all = Heard();
        return static_cast<int>(std::count(all.begin(), all.end(), heard));
    }

    // Belongs to the loaded scene. The reload at a level's end frees it, so it has to be fetched
    // again afterwards.
    FindManager* game = nullptr;
};

TEST_F(FindTest, EveryBoardOfThePackHoldsItsCrowdOnScreenWithAFingerForEachPicture) {
    Play(1);
    const int levels = game->maxLevels;
    ASSERT_EQ(levels, 6);
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("find-" + std::to_string(level));
        Replay(level, 11);
        // Read anew after each Replay, because the record is reached through the manager that
        // Replay has just replaced.
        const auto& record = *game->gameDB->GetFindLevel(level);
        auto* bar = Find("timerBar");
        ASSERT_NE(bar, nullptr);
        // The lower edge is the bar's position plus the scaled offset of its rectangle: position
        // 1000, offset -20 and scale 1 would give 980.
        const float timerBottom =
            bar->transform()->position().y +
            bar->GetComponent<Engine::Image>()->LocalRect().y * bar->transform()->lossyScale().y;
        // Each group accounts for repeatAmount + 1 decoys on average. Four finds with two groups
        // of two need 4 + 2 * 3 = 10 pictures, so the board must hold at least 11.
        const size_t needed = record.correctItemsAmount + record.repeatedItems * (record.repeatAmount + 1);
        EXPECT_GT(Pictures().size(), needed) << "room for the finds, the decoys and some others";
        for (auto* p : Pictures()) {
            SCOPED_TRACE(p->name());
            const auto rect = p->GetComponent<Engine::Image>()->LocalRect();
            const auto scale = p->transform()->lossyScale();
            const float w = rect.width * scale.x, h = rect.height * scale.y;
            EXPECT_GE(std::min(w, h), 48.0f);
            const auto at = p->transform()->position();
            // The position is taken as the picture's centre, so half its size must fit on either
            // side within a width of 720.
            EXPECT_GE(at.x - w / 2, 0);
            EXPECT_LE(at.x + w / 2, 720);
            EXPECT_GE(at.y - h / 2, 0);
            EXPECT_LE(at.y + h / 2, timerBottom) << "below the timer bar";
            // Its own centre is its own: no neighbour lies over it.
            const auto hit = Engine::EventSystem::Raycast(Engine::Camera::ScreenCentreOf(*p->gameObject()));
            ASSERT_TRUE(hit);
            // The ray may hit a child image of the picture, so the owner is looked up through the
            // parents.
            EXPECT_EQ(hit.gameObject->GetComponentInParent<FindItem>(), p);
        }
    }
}

TEST_F(FindTest, NoTwoCopiesOfTheCalledItemStandSideBySide) {
    const auto distance = [](const FindItem* a, const FindItem* b) {
        const auto d = a->transform()->position() - b->transform()->position();
        return std::hypot(d.x, d.y);
    };
    for (int level = 1; level <= 6; ++level) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("find-" + std::to_string(level) + ", seed " + std::to_string(seed));
            Replay(level, seed);
            const auto& all = Pictures();
            // The closest pair on the board sets the measure, so the required gap grows and
            // shrinks with the board's own spacing instead of being a fixed number of pixels.
            float nearest = 1e9f;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j)
                    nearest = std::min(nearest, distance(all[i], all[j]));
            // Nothing has been tapped yet, so itemAmount is still the full number of called
            // copies, and these are the first pictures in the list.
            const int finds = game->itemAmount;
            for (int i = 0; i < finds; ++i)
                for (int j = i + 1; j < finds; ++j)
                    EXPECT_GE(distance(all[i], all[j]), nearest * FindManager::NeighbourDistanceShare)
                        << all[i]->name() << " beside " << all[j]->name();
        }
    }
}

TEST_F(FindTest, DecoysFollowTheCalledCopiesGroupByGroup) {
    // Letters name the decoy groups: pictures with one letter show one shared item copy.
    struct Case {
        int level;
        int finds;
        const char* decoys;
    };
    // With groups of n, the first letter comes n times, each middle one n + 1 times and the last
    // once. Three groups of two therefore give 2 + 3 + 3 + 1 = 9 decoys.
    const Case cases[] = {
        {1, 2, ""},          // no groups: straight to fresh distractors
        {2, 3, "AB"},        // one group of one
        {3, 3, "ABBC"},      // two groups of one
        {4, 4, "AABBBC"},    // two groups of two: first 2, middle 3, last 1
        {5, 4, "AABBBC"},    // the same, coloured
        {6, 5, "AABBBCCCD"}, // three groups of two, coloured
    };
    for (const auto& c : cases) {
        for (uint64_t seed : {3u, 11u}) {
            SCOPED_TRACE("find-" + std::to_string(c.level) + ", seed " + std::to_string(seed));
            Replay(c.level, seed);
            const auto& all = Pictures();
            const std::string pattern = c.decoys;
            ASSERT_GE(all.size(), c.finds + pattern.size());
            EXPECT_EQ(game->itemAmount, c.finds);
            EXPECT_EQ(Called().size(), static_cast<size_t>(c.finds));
            for (int i = 0; i < c.finds; ++i)
                EXPECT_EQ(all[i]->Item(), game->currentItem) << "picture " << i;

            std::map<char, std::shared_ptr<Zandor::Data::Item>> groups;
            for (size_t i = 0; i < pattern.size(); ++i) {
                const auto& item = all[c.finds + i]->Item();
                // Only a letter's first picture creates an entry; later ones are compared with it
                // by pointer. In "AAB" the second A must share the first one's item, and B must
                // differ from A's.
                auto [it, fresh] = groups.emplace(pattern[i], item);
                EXPECT_EQ(it->second, item) << "decoy " << i << " leaves its group";
                if (!fresh) continue;
                for (auto& [letter, other] : groups) {
                    if (letter != pattern[i]) {
                        EXPECT_NE(other, item) << "decoy " << i << " joins " << letter;
                    }
                }
            }
            // Fresh distractors: each its own copy, never the called item.
            std::set<const Zandor::Data::Item*> seen;
            // The groups' items go in first, so a distractor that shares an object with a decoy
            // fails just like one that shares with another distractor.
            for (auto& [letter, item] : groups)
                seen.insert(item.get());
            for (size_t i = c.finds + pattern.size(); i < all.size(); ++i) {
                const auto& item = *all[i]->Item();
                EXPECT_TRUE(seen.insert(&item).second) << "distractor " << i << " shared";
                // On an uncoloured level this is true, so a matching id alone is a failure. On a
                // coloured level the called item may appear as a distractor, provided its colour
                // differs.
                const bool sameColour =
                    !game->currentItem->Variation ||
                    (item.Variation && item.Variation->id == game->currentItem->Variation->id);
                EXPECT_FALSE(item.id == game->currentItem->id && sameColour) << "distractor " << i;
            }
        }
    }
}

TEST_F(FindTest, TheFirstDecoyOfAColouredLevelIsTheCalledItemInAnotherColourAndTappingItIsWrong) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Replay(5, seed);
        const auto& called = *game->currentItem;
        ASSERT_TRUE(called.Variation);
        // The first picture after the four called ones, hence the first decoy.
        auto* decoy = Others().front();
        ASSERT_EQ(decoy->Item()->id, called.id);
        ASSERT_TRUE(decoy->Item()->Variation);
        EXPECT_NE(decoy->Item()->Variation->id, called.Variation->id);
        EXPECT_TRUE(decoy->imgTint->gameObject()->activeSelf());
        EXPECT_EQ(decoy->imgTint->color, decoy->Item()->Variation->color);

        // The call has to be over before the records are cleared, or its words would join the
        // single sound expected after the tap.
        UntilTimed();
        ClearRecords();
        Tap(decoy->name());
        EXPECT_EQ(Heard(), std::vector<std::string>{"play 1 VOTryAgain"});
        EXPECT_EQ(game->itemAmount, 4);
        EXPECT_TRUE(decoy->allowInput) << "a wrong picture can be tapped again";
        EXPECT_EQ(decoy->anim->CurrentState(), "Shake");
    }
}

TEST_F(FindTest, APictureTurnsBackByItsItemsTickOrNotAtAllNeverForward) {
    struct Case {
        float tick;
        std::set<float> allowed;
    };
    // A tick of 15 allows -15 or 0. A tick of 0 leaves the picture's turn alone, so the 7 set
    // beforehand remains.
    const Case cases[] = {{15, {-15.0f, 0.0f}}, {40, {-40.0f, 0.0f}}, {0, {7.0f}}};
    Play(6);
    std::set<float> pack;
    for (auto* p : Pictures())
        pack.insert(p->transform()->rotation());
    EXPECT_EQ(pack, (std::set<float>{-15.0f, 0.0f})) << "the pack's items all tick by 15";

    auto* picture = Pictures().front();
    for (const auto& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        std::set<float> turns;
        for (int i = 0; i < 40; ++i) {
            // Neither outcome of a real tick is 7, so a turn that Init failed to set would show up
            // in the results.
            picture->transform()->SetRotation(7);
            // A clone, because the called copies share this item and a changed tick would reach
            // them too.
            auto item = game->currentItem->Clone();
            item->tickRotation = c.tick;
            picture->Init(item, nullptr);
            turns.insert(picture->transform()->rotation());
        }
        EXPECT_EQ(turns, c.allowed);
    }
}

TEST_F(FindTest, TheTimerStartsWithTheItemWordNotBefore) {
    struct Case {
        int level;
        bool coloured;
    };
    for (const Case c : {Case{1, false}, Case{5, true}}) {
        SCOPED_TRACE("find-" + std::to_string(c.level));
        Replay(c.level, 11);
        const auto& called = *game->currentItem;
        ASSERT_EQ(static_cast<bool>(called.Variation), c.coloured);
        const double start = Now();
        // Until the item word is recorded, HeardAt is negative and the timer must stand still. On
        // a coloured level this stretch includes the whole colour word. The ten-second limit ends
        // the loop if the word never comes.
        while (ItemWordAt() < 0 && Now() - start < 10) {
            EXPECT_FALSE(game->playing);
            EXPECT_EQ(game->currentDuration, 0);
            EXPECT_EQ(game->fillTimer->fillAmount, 0);
            Frames(1);
        }
        const double colourLength = c.coloured ? called.Variation->audio->Length() : 0;
        // Two waits may lie before the word, the start delay and the colour word, and each can end
        // a frame late.
        EXPECT_NEAR(ItemWordAt(), start + game->delayToStart + colourLength, 2 * Frame);
        if (c.coloured) {
            EXPECT_NEAR(HeardAt("play 1 " + called.Variation->audio->Name()), start + game->delayToStart,
                        Frame);
        }
        EXPECT_TRUE(game->playing);
        Run(10);
        EXPECT_NEAR(game->currentDuration, 10, Frame);
        EXPECT_NEAR(game->fillTimer->fillAmount, 10 / game->maxDuration, 0.002);
    }
}

TEST_F(FindTest, AllFoundWithinTheTimeWinsAndTheBarStopsWhereItWas) {
    Play(2); // three finds in 30 s
    UntilTimed();
    ASSERT_EQ(game->maxDuration, 30);
    Run(4);
    Tap(AnyWrong()->name());
    EXPECT_EQ(game->itemAmount, 3);
    const auto called = Called();
    ASSERT_EQ(called.size(), 3u);
    for (size_t i = 0; i < called.size(); ++i) {
        // Finds fall at about 4, 5 and 6 s, so the bar stops near 6 / 30 = 0.2, inside the limits
        // checked below.
        if (i > 0) Run(1);
        Tap(called[i]->name());
        EXPECT_FALSE(called[i]->allowInput);
        EXPECT_EQ(called[i]->anim->CurrentState(), "Found");
    }
    const double lastFind = Now();
    const float stopped = game->fillTimer->fillAmount;
    EXPECT_GT(stopped, 0.1f);
    EXPECT_LT(stopped, 0.5f);
    // Past "Good job!" (0.5 s) but before the reload (0.5 s + delayToChangeLevel), which frees
    // the game.
    const double reload = game->delayToChangeLevel;
    Run(0.5 + reload / 2);
    EXPECT_EQ(Count("play 1 correct"), 3);
    EXPECT_EQ(Count("play 1 VOTryAgain"), 1) << "only the wrong tap";
    EXPECT_NEAR(HeardAt("play 1 VOGoodJob"), lastFind + 0.5, 2 * Frame);
    EXPECT_EQ(game->fillTimer->fillAmount, stopped);
    EXPECT_EQ(Saved(), std::vector<std::string>{std::string(Key) + " 3"});
    Run(reload / 2 + 0.1);
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Find"});
}

TEST_F(FindTest, NoTapLosesWhenTheBarIsFullAndTheSameLevelComesAgain) {
    Play(1);
    UntilTimed();
    const double timed = Now();
    // Stops at 29.9 s, just short of a full bar; the next run goes to 30.1 s.
    Run(30 - 0.1);
    EXPECT_TRUE(game->playing);
    EXPECT_LT(game->fillTimer->fillAmount, 1);
    Run(0.2);
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(game->fillTimer->fillAmount, 1);
    // Exactly 30 although 30.1 s have passed: the count is held at the limit and does not run
    // over.
    EXPECT_EQ(game->currentDuration, 30);
    Run(1);
    EXPECT_NEAR(HeardAt("play 1 VOTryAgain"), timed + 30 + 0.5, 0.0001);
    EXPECT_EQ(HeardAt("play 1 VOGoodJob"), -1);
    Run(game->delayToChangeLevel);
    EXPECT_EQ(Saved(), std::vector<std::string>{});
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Find"});
    // The reload made a new manager, and the old pointer is no longer valid.
    game = Find("Find")->GetComponent<FindManager>();
    EXPECT_EQ(game->currentLevel, 1);
    EXPECT_EQ(game->fillTimer->fillAmount, 0);
    EXPECT_FALSE(game->playing);
}

TEST_F(FindTest, ALevelEndsOnceWhateverIsTappedAfterItsEnd) {
    struct Case {
        const char* what;
        bool won;
    };
    for (const Case c :
         {Case{"won, then the rest tapped", true}, Case{"time up, then the finds tapped", false}}) {
        SCOPED_TRACE(c.what);
        Replay(1, 11);
        UntilTimed();
        if (c.won) {
            for (auto* p : Called())
                Tap(p->name());
        } else {
            Run(game->maxDuration + 0.1);
        }
        ASSERT_TRUE(game->Ended());
        // The level has ended, but its verdict is spoken half a second later, so clearing here
        // keeps that sound for the check below.
        ClearRecords();
        for (auto* p : Pictures())
            Tap(p->name());
        for (auto* p : Called())
            game->OnClickItem(p); // straight in, past the pictures' own guard
        Run(0.6);
        EXPECT_EQ(Heard(), std::vector<std::string>{c.won ? "play 1 VOGoodJob" : "play 1 VOTryAgain"});
        // A late find must not count: a won level stays at 0 instead of going negative, and a lost
        // one keeps both of its finds.
        EXPECT_EQ(game->itemAmount, c.won ? 0 : 2);
        // The two extra seconds leave time for a second reload to show up, if any late tap had
        // started one.
        Run(game->delayToChangeLevel + 2);
        EXPECT_EQ(Scenes(), std::vector<std::string>{"Find"});
        EXPECT_EQ(Saved(),
                  c.won ? std::vector<std::string>{std::string(Key) + " 2"} : std::vector<std::string>{});
    }
}

TEST_F(FindTest, EverythingFoundDuringTheCallWinsAndTheTimerNeverStarts) {
    Play(1);
    const std::string word = "play 1 " + game->currentItem->audio->Name();
    // Input is already open while the call is pending, so the level can be won before its item has
    // been named.
    for (auto* p : Called())
        Tap(p->name());
    ASSERT_LT(HeardAt(word), 0) << "still before the call";
    // Until the call has been said, well before the scene reloads for the next level.
    Run(game->delayToStart + 0.5);
    EXPECT_GE(HeardAt(word), 0);
    EXPECT_GE(HeardAt("play 1 VOGoodJob"), 0);
    // The call is still spoken after the win, but its end must not start the timer of a level that
    // is over.
    EXPECT_FALSE(game->playing);
    EXPECT_EQ(game->currentDuration, 0);
    EXPECT_EQ(game->fillTimer->fillAmount, 0);
}

TEST_F(FindTest, LeavingStopsTheClockSoNothingEndsBehindTheChild) {
    struct Case {
        const char* what;
        bool escape;
    };
    for (const Case c : {Case{"back button", false}, Case{"escape key", true}}) {
        SCOPED_TRACE(c.what);
        Replay(1, 11);
        UntilTimed();
        // Leaves half a second on the bar, so a clock that kept running would fill it during the
        // three seconds below.
        Run(game->maxDuration - 0.5);
        if (c.escape)
            PressEscape();
        else
            Tap("btnBack");
        const double at = game->currentDuration;
        // A find tapped after leaving must not count, which is why itemAmount is still 2 below.
        Tap(Called().front()->name());
        Run(3);
        EXPECT_EQ(game->currentDuration, at);
        EXPECT_FALSE(game->playing);
        EXPECT_EQ(game->itemAmount, 2);
        EXPECT_EQ(HeardAt("play 1 VOTryAgain"), -1);
        EXPECT_EQ(Scenes(), std::vector<std::string>{});
    }
}

} // namespace
