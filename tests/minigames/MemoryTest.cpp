// Memory on the pack's own scene and boards, played with taps on the simulated clock.
#include "MinigameFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/LevelDebugTool.h"
#include "Scripts/MiniGames/Memory/MemoryCard.h"
#include "Scripts/MiniGames/Memory/MemoryManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <set>

namespace {

using Zandor::Managers::MemoryManager;
using Zandor::Minigames::Memory::MemoryCard;
// Plays the Memory scene as a player would, by tapping cards by name and letting the simulated
// clock run, then compares card state, saved level and recorded sounds. Play stores a level and
// loads the scene; the static helpers read the live manager and its cards, so they work only after
// it. The timing helpers rebuild the expected wait from the manager's own delays and the clip
// lengths, and the tests use them to stop just before or after a verdict. Tests that need several
// boards restart the fixture between them.
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameMemory;

class MemoryTest : public MinigameTest {
protected:
    // The level must be stored before the scene loads, since the board is built from it. Records
    // are cleared last so that sounds and saves from loading don't count in the test. A failed
    // assertion here leaves only this helper, not the calling test.
    void Play(int level) {
        PrefsStore::WriteInt(Key, level);
        LoadAlone("Memory");
        ASSERT_NE(MemoryManager::Instance(), nullptr);
        ClearRecords();
    }
    static MemoryManager& Game() { return *MemoryManager::Instance(); }
    static std::vector<MemoryCard*> Cards() {
        return Game().parentItems->gameObject()->GetComponentsInChildren<MemoryCard>();
    }
    // Compares item pointers, so it finds partners on a dealt board, where both cards of a pair
    // hold the same item object. Cards given separate clones are not matched. Returns null when
    // there is no partner.
    static MemoryCard* Partner(const MemoryCard* card) {
        for (auto* other : Cards())
            if (other != card && other->Item() == card->Item() && other->IsAudio() != card->IsAudio())
                return other;
        return nullptr;
    }
    // Compares ids rather than pointers, so a card with the same item in another colour is passed
    // over too. Returns null if the board holds a single id.
    static MemoryCard* NotPartner(const MemoryCard* card) {
        for (auto* other : Cards())
            if (other != card && other->Item()->id != card->Item()->id) return other;
        return nullptr;
    }
    static bool FaceUp(const MemoryCard* card) { return card->anim->GetBool(MemoryCard::Param_Reveal); }
    static bool HasMark(const MemoryCard* card, const std::string& mark) {
        return card->transform()->Find(mark) != nullptr;
    }
    static std::string Word(const MemoryCard* card) { return "play 1 " + card->Item()->audio->Name(); }
    // How long a word card speaks: its colour word, if any, then its item word, each waited
    // for to the next whole frame.
    static double Saying(const MemoryCard* card) {
        const auto& item = *card->Item();
        return (item.Variation ? item.Variation->audio->Length() + 0.02 : 0) + item.audio->Length() + 0.02;
    }
    // From two taps at once until the pair is judged: the second card's word, and the
    // verdict, wait for the first card's word to end.
    static double JudgeSeconds(const MemoryCard* first, const MemoryCard* second) {
        const double reveal = Game().revealDuration;
        const double firstEnds = reveal + (first->IsAudio() ? Saying(first) : 0);
        double judged = second->IsAudio() ? std::max(reveal, firstEnds) + Saying(second) : reveal;
        judged += Game().delayToCheckCards;
        // With a reveal of 0.5, words of 1.0 and a check delay of 0.3, a word then a picture gives
        // 0.8 for the picture but 1.5 for the first word, so 1.5 is returned. Two words give 0.5 +
        // 1.0 + 1.0 + 0.3 = 2.8.
        return std::max(judged, firstEnds);
    }
    // ... and solved or turned back.
    static double TurnSeconds(const MemoryCard* first, const MemoryCard* second) {
        return JudgeSeconds(first, second) + Game().delayToHideCards;
    }
    // Taps both cards without waiting between them, then runs 0.1 past the expected end so the
    // result has settled. The board must be accepting input when it is called.
    void SolvePair(MemoryCard* card) {
        auto* partner = Partner(card);
        ASSERT_NE(partner, nullptr) << card->name() << " has no partner";
        Tap(card->name());
        Tap(partner->name());
        Run(TurnSeconds(card, partner) + 0.1);
    }
    // Returns a clone, so a test can set a colour on it without changing the item held in the game
    // database.
    static std::shared_ptr<Zandor::Data::Item> Food(int index) {
        return Game().gameDB->GetThemeById("food")->items[index]->Clone();
    }
    static std::shared_ptr<Zandor::Data::ColorVariation> Colour(int index) {
        return Game().gameDB->Colors[index];
    }
};

TEST_F(MemoryTest, EightCardsGiveFourPairsOfAPictureAndItsWord) {
    Play(3);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 8u);
    // The manager counts cards still to be solved, not pairs, so a solved pair lowers it by two.
    EXPECT_EQ(Game().itemAmount, 8);
    int words = 0;
    for (auto* card : cards) {
        auto* partner = Partner(card);
        ASSERT_NE(partner, nullptr) << card->name();
        words += card->IsAudio();
        EXPECT_EQ(card->objSound->activeSelf(), card->IsAudio());
        EXPECT_EQ(card->objIcon->activeSelf(), !card->IsAudio());
        if (!card->IsAudio()) {
            EXPECT_EQ(card->icon->sprite, card->Item()->spriteMain);
        }
    }
    EXPECT_EQ(words, 4);
}

TEST_F(MemoryTest, PairsLandInDifferentPlacesOnEveryBoard) {
    // Which place partners which, board after board.
    std::set<std::vector<int>> layouts;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        // Restarting the fixture by hand gives each seed a fresh game. The seed is set after SetUp
        // and before Play, because the cards are dealt while the scene loads.
        TearDown();
        SetUp();
        Engine::Random::Seed(seed);
        Play(3);
        std::vector<int> partners;
        const auto cards = Cards();
        // Entry i is the place of card i's partner. Four neighbouring pairs would give 1, 0, 3, 2,
        // 5, 4, 7, 6, so two boards compare equal when their pairs occupy the same places,
        // whatever the items are.
        for (auto* card : cards)
            partners.push_back(
                static_cast<int>(std::find(cards.begin(), cards.end(), Partner(card)) - cards.begin()));
        layouts.insert(partners);
    }
    // Asks for at least four layouts from six seeds, which leaves room for a chance repeat.
    EXPECT_GT(layouts.size(), 3u);
}

TEST_F(MemoryTest, EveryLevelIsWonPairByPair) {
    Zandor::DebugTool::LevelDebugTool::SetAvailable(true);
    Play(1);
    const int count = Game().maxLevels;
    ASSERT_GT(count, 0);
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Cleared for each level, so the sounds and the save checked below belong to this level
        // alone.
        ClearRecords();
        ASSERT_EQ(Game().currentLevel, level);
        const auto cards = Cards();
        ASSERT_GT(cards.size(), 0u);
        ASSERT_EQ(cards.size() % 2, 0u);
        std::set<MemoryCard*> solved;
        for (auto* card : cards) {
            // The partner was solved together with an earlier card, so each pair is played once.
            if (solved.count(card)) continue;
            solved.insert(card);
            solved.insert(Partner(card));
            const int before = Game().itemAmount;
            SolvePair(card);
            // A fatal assertion inside SolvePair returns only from SolvePair, so the test has to
            // stop itself here.
            if (HasFailure()) return;
            EXPECT_EQ(Game().itemAmount, before - 2);
            EXPECT_TRUE(HasMark(card, "feedbackRight"));
        }
        // HeardAt gives -1 for a sound that was not played.
        EXPECT_EQ(HeardAt("play 1 VOTryAgain"), -1);
        Run(0.5);
        EXPECT_GE(HeardAt("play 1 VOGoodJob"), 0);
        // The saved level wraps round: with five levels, winning level 3 saves 4 and winning level
        // 5 saves 1. The comparison also requires that exactly one save was made.
        const int next = level < count ? level + 1 : 1;
        EXPECT_EQ(Saved(), std::vector<std::string>{std::string(Key) + " " + std::to_string(next)});
        if (level == count) {
            EXPECT_NE(Find("endingScreen"), nullptr);
            break;
        }
        // Waits out the change of level, after which the next pass reads the newly loaded manager
        // and cards. Pointers to the old cards must not be used beyond this point.
        Run(Game().delayToChangeLevel + 0.1);
        ASSERT_EQ(Scenes(), std::vector<std::string>{"Memory"});
        EXPECT_EQ(Find("txtLevel")->GetComponent<Engine::Text>()->text(), std::to_string(next));
    }
}

TEST_F(MemoryTest, AWrongPairTurnsBackAndCanBeTurnedAgain) {
    Play(1);
    auto* first = Cards()[0];
    auto* second = NotPartner(first);
    Tap(first->name());
    Tap(second->name());
    // Stops in the short gap after the verdict and before the cards turn back, the moment when the
    // marks are up and the first card still faces up.
    Run(JudgeSeconds(first, second) + 0.02);
    EXPECT_GE(HeardAt("play 1 VOTryAgain"), 0);
    EXPECT_TRUE(HasMark(first, "feedbackWrong"));
    EXPECT_TRUE(HasMark(second, "feedbackWrong"));
    EXPECT_TRUE(FaceUp(first));
    Run(Game().delayToHideCards + 0.02);
    EXPECT_FALSE(FaceUp(first));
    EXPECT_FALSE(FaceUp(second));
    EXPECT_TRUE(first->allowClick);
    EXPECT_TRUE(Game().allowInput);
    EXPECT_EQ(Game().selectedCard, nullptr);
    EXPECT_EQ(Game().itemAmount, 4);
    // The same card starts the next turn.
    Tap(first->name());
    EXPECT_TRUE(FaceUp(first));
    EXPECT_EQ(Game().selectedCard, first);
}

TEST_F(MemoryTest, APairIsOnePictureAndOneWordOfTheSameItemAndColour) {
    // One row per pairing. The item and colour numbers are indexes into the database lists, and
    // pair is the verdict expected.
    struct Case {
        const char* what;
        int firstItem, secondItem;
        bool firstWord, secondWord;
        int firstColour, secondColour; // -1: none
        bool pair;
    };
    const Case cases[] = {
        {"picture and word", 0, 0, false, true, -1, -1, true},
        {"word and picture", 0, 0, true, false, -1, -1, true},
        {"two pictures of one item", 0, 0, false, false, -1, -1, false},
        {"two words of one item", 0, 0, true, true, -1, -1, false},
        {"picture and word of two items", 0, 1, false, true, -1, -1, false},
        {"red picture, red word", 0, 0, false, true, 0, 0, true},
        {"red picture, blue word", 0, 0, false, true, 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play(1);
        auto cards = Cards();
        auto a = Food(c.firstItem), b = Food(c.secondItem);
        if (c.firstColour >= 0) a->Variation = Colour(c.firstColour);
        if (c.secondColour >= 0) b->Variation = Colour(c.secondColour);
        auto onClick = [](MemoryCard* card) { Game().OnClickCard(card); };
        // Overwrites two dealt cards with the row's items. Both items are separate clones even
        // when the index is the same, so a match here cannot depend on the two cards sharing one
        // item object.
        cards[0]->Init(a, c.firstWord, onClick);
        cards[1]->Init(b, c.secondWord, onClick);
        Tap(cards[0]->name());
        Tap(cards[1]->name());
        Run(TurnSeconds(cards[0], cards[1]) + 0.1);
        // Level 1 deals four cards, so a pair leaves 2 and a mismatch leaves 4.
        EXPECT_EQ(Game().itemAmount, c.pair ? 2 : 4);
        EXPECT_EQ(HeardAt("play 1 correct") >= 0, c.pair);
        EXPECT_EQ(HeardAt("play 1 VOTryAgain") >= 0, !c.pair);
    }
}

TEST_F(MemoryTest, AThirdTapWhileTwoCardsAreUpDoesNothing) {
    Play(2);
    auto cards = Cards();
    auto* first = cards[0];
    auto* second = NotPartner(first);
    MemoryCard* third = nullptr;
    // Keeps the last card that is neither of the two; any such card will do.
    for (auto* card : cards)
        if (card != first && card != second) third = card;
    Tap(first->name());
    Tap(second->name());
    Tap(third->name());
    EXPECT_FALSE(FaceUp(third));
    EXPECT_TRUE(third->allowClick);
    EXPECT_EQ(Game().selectedCard, first);
    // Nor while the two are judged and turned back.
    Run(TurnSeconds(first, second) - 0.3);
    Tap(third->name());
    EXPECT_FALSE(FaceUp(third));
    // A face-up card takes no tap of its own either.
    Run(0.5);
    Tap(first->name());
    // The repeated tap must neither drop the selection nor count as the second card of a turn, so
    // the first card stays selected and input stays open.
    Tap(first->name());
    EXPECT_EQ(Game().selectedCard, first);
    EXPECT_TRUE(Game().allowInput);
}

TEST_F(MemoryTest, EachCardWaitsItsOwnRevealTimeAndNoWordCutsTheOneBefore) {
    struct Case {
        const char* what;
        bool secondIsWord;
    };
    for (const Case c : {Case{"word, then picture", false}, Case{"word, then another word", true}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play(2);
        auto cards = Cards();
        MemoryCard* word = nullptr;
        for (auto* card : cards)
            if (card->IsAudio()) word = card;
        MemoryCard* second = nullptr;
        for (auto* card : cards)
            if (card != word && card->IsAudio() == c.secondIsWord && card->Item() != word->Item())
                second = card;
        ASSERT_TRUE(word && second);

        Tap(word->name());
        const double firstTap = Now();
        EXPECT_TRUE(FaceUp(word));
        Tap(second->name()); // at once: while the first card still waits
        const double secondTap = Now();
        // Sounds are recorded with their times, so one long run is enough and the moments are
        // compared afterwards.
        Run(3);
        const double reveal = Game().revealDuration;
        // The tolerance is one 0.02 frame plus a little for rounding; the checks allowing 0.041
        // span two frames.
        EXPECT_NEAR(HeardAt(Word(word)), firstTap + reveal, 0.021);
        double verdict = secondTap + reveal + Game().delayToCheckCards;
        if (c.secondIsWord) {
            // The second word waits for the first to end, though its own reveal is over.
            const double firstEnds = firstTap + reveal + Saying(word);
            // Guards the case itself: if the first word ended before the second card's reveal, the
            // next check would hold without any waiting.
            ASSERT_GT(firstEnds, secondTap + reveal + 0.1) << "the words overlap in this case";
            EXPECT_NEAR(HeardAt(Word(second)), firstEnds, 0.041);
            // Counts from when the second word was actually heard, so its frame rounding isn't
            // added to the verdict's tolerance.
            verdict = HeardAt(Word(second)) + Saying(second) + Game().delayToCheckCards;
        }
        EXPECT_NEAR(HeardAt("play 1 VOTryAgain"), verdict, 0.041);
        Run(2);
        EXPECT_FALSE(FaceUp(word));
    }
}

} // namespace
