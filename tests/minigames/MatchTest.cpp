// Match on the pack's own scene and boards, played with drags on the simulated clock.
#include "MinigameFixture.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"
#include "Scripts/MiniGames/Match/MatchCard.h"
#include "Scripts/MiniGames/Match/MatchDragRoot.h"
#include "Scripts/MiniGames/Match/MatchManager.h"
#include "Scripts/MiniGames/Match/MatchSlot.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <set>

namespace {

using Trevam::Data::GameData;
using Zandor::Data::ColorVariation;
using Zandor::Data::Item;
using Zandor::Managers::MatchManager;
constexpr const char* Key = PlayerPrefsConstants::MaxLevelMinigameMatch;
// A point of the board between the shadows and the cards, where nothing lies.
const Engine::Vector2 EmptySpace{360, 625};

// Plays the pack's boards through injected pointer events and finds cards and shadows by the item
// they hold. Tests call Play first, then mostly AwaitFirstCall, since no card can be dragged
// before an item has been called.
class MatchTest : public MinigameTest {
protected:
    void Play(int level) {
        // The level is stored before the load, because the game reads it when it starts. The time
        // is taken straight after the load, so started is the moment the board was built.
        PrefsStore::WriteInt(Key, level);
        LoadAlone("Match");
        ASSERT_NE(MatchManager::Instance(), nullptr);
        started = Now();
        ClearRecords();
    }
    static MatchManager& Game() { return *MatchManager::Instance(); }
    // Leaves out inactive cards, such as those without a shadow; a search that needs them too has
    // to pass true, as the test with uneven boards does.
    static std::vector<MatchCard*> Cards() {
        return Game().parentItems->gameObject()->GetComponentsInChildren<MatchCard>();
    }
    static std::vector<MatchSlot*> Slots() {
        return Game().parentItems->gameObject()->GetComponentsInChildren<MatchSlot>();
    }
    // Compares the item objects and not their ids. A card and its shadow share one item, so a
    // clone with the same id and colour does not match.
    static MatchCard* CardOf(const std::shared_ptr<Item>& item) {
        for (auto* card : Cards())
            if (card->Item() == item) return card;
        return nullptr;
    }
    static MatchSlot* SlotOf(const std::shared_ptr<Item>& item) {
        for (auto* slot : Slots())
            if (slot->Item() == item) return slot;
        return nullptr;
    }
    // Null while no item has been called, as no card holds a null item; tests that might run into
    // that check it.
    static MatchCard* CalledCard() { return CardOf(Game().currentItem); }
    // Placed cards are passed over, because they no longer react to a drag and would tell nothing
    // about a wrong one.
    static MatchCard* AnotherCard(const MatchCard* than) {
        for (auto* card : Cards())
            if (card != than && !card->IsPlaced()) return card;
        return nullptr;
    }
    static MatchSlot* AnotherSlot(const MatchSlot* than) {
        for (auto* slot : Slots())
            if (slot != than) return slot;
        return nullptr;
    }
    static Engine::Vector2 ScreenOf(const Engine::Component* c) {
        return Engine::Camera::ScreenCentreOf(*c->gameObject());
    }
    static bool HasMark(const Engine::Component* c, const std::string& mark) {
        return c->transform()->Find(mark) != nullptr;
    }
    // Press on the card, move to the point in a few steps, release there.
    static void Drag(const MatchCard* card, Engine::Vector2 to) {
        const Engine::Vector2 from = ScreenOf(card);
        Engine::Input::InjectPointerDown(from);
        Frames(1);
        // Press, five moves and release each take a frame, seven in all. The test that wins every
        // level counts on this to know the time of a drop.
        constexpr int Steps = 5;
        for (int i = 1; i <= Steps; ++i) {
            Engine::Input::InjectPointerMove(from + (to - from) * (static_cast<float>(i) / Steps));
            Frames(1);
        }
        // The last move has already reached this point, so the release adds no movement of its
        // own.
        Engine::Input::InjectPointerUp(to);
        Frames(1);
    }
    // Until the first item has been chosen (a second after the set-up) and said whole.
    static void AwaitFirstCall() {
        // Waits the second before the choice and the start delay, then the length of the words:
        // the colour first if the item has one, then the item. Without the second wait a test's
        // records could still catch the first call.
        Run(MatchManager::DelayToChoose + Game().delayToStart + 0.1);
        if (const auto& called = Game().currentItem)
            Run((called->Variation ? LengthOf(called->Variation->audio) : 0) + LengthOf(called->audio));
    }
    // Until the next item has been chosen after a placement.
    static void AwaitNextCall() { Run(MatchManager::DelayToChoose + 0.1); }
    static std::string Said(const std::shared_ptr<Engine::AudioClip>& clip) {
        return "play 1 " + clip->Name();
    }
    // The first word of a call of the item: its colour, if it has one.
    static std::string FirstWord(const Item& item) {
        return Said(item.Variation ? item.Variation->audio : item.audio);
    }
    // A missing clip counts as no time at all, so the waits can be summed without checking each
    // clip.
    static double LengthOf(const std::shared_ptr<Engine::AudioClip>& clip) {
        return clip ? clip->Length() : 0;
    }
    // The time at which Play had the board ready; the first call is measured from it.
    double started = 0;
};

// --- Colours: numbered in draw order, and a card turns with its shadow ---------------------

TEST_F(MatchTest, ColoursAreNumberedInTheOrderTheyAreDrawnAndTurnACardWithItsShadow) {
    struct Case {
        const char* what;
        int level;
        int dealtBefore; // colours the shared pool had already dealt in its current pass
    };
    const Case cases[] = {
        {"a fresh pass, on a level without colours", 1, 0},
        {"a pass five colours in, on a coloured level", 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // The database is registered before the scene loads, so that the test can move the shared
        // colour pool on and the game then finds it in that state.
        auto& registry = Trevam::Data::DataManager::Instance();
        registry.Register<GameData>(GameData::Path);
        auto db = registry.Get<GameData>();
        ASSERT_TRUE(db);
        const int amount = db->ColorAmount();
        ASSERT_GE(amount, 3);
        // The pool is made on first use; if nobody has drawn a colour yet, it is made here so that
        // its position can be read.
        if (!db->poolColors) db->poolColors.emplace(db->Colors);
        for (int i = 0; i < c.dealtBefore; ++i)
            db->GetRandomColorVariation();
        // The pool deals the database's own array in its order from where it stands.
        const std::vector<std::shared_ptr<ColorVariation>> order = db->Colors;
        // The first colour the game will draw. With five dealt before, the colour at place 5 must
        // get index -1, the one at place 6 gets 0, and so on to the end of the pass.
        const int next = db->poolColors->CurrentIndex();

        Play(c.level);
        // The game has to use this same object; with a second database the pool prepared above
        // would mean nothing.
        ASSERT_EQ(Game().gameDB, db);
        // As many different values as colours, the lowest -1 and the highest two less than their
        // number, leave no gaps: three colours can only have -1, 0 and 1.
        std::set<int> indices;
        for (const auto& color : db->Colors)
            indices.insert(color->currentRotationIndex);
        EXPECT_EQ(static_cast<int>(indices.size()), amount) << "each colour its own angle";
        EXPECT_EQ(*indices.begin(), -1);
        EXPECT_EQ(*indices.rbegin(), amount - 2);
        // What was left of the pass comes first; a colour seen again later is not renumbered.
        for (int i = next; i < amount; ++i)
            EXPECT_EQ(order[static_cast<size_t>(i)]->currentRotationIndex, i - next - 1) << order[i]->id;

        for (auto* card : Cards()) {
            const auto& item = card->Item();
            auto* slot = SlotOf(item);
            ASSERT_NE(slot, nullptr);
            // The angle is the item's tick times the colour's index, so index -1 turns the other
            // way and 0 not at all. An item without a colour stays upright, and its tint picture
            // is hidden.
            const float expected =
                item->Variation ? item->tickRotation * item->Variation->currentRotationIndex : 0;
            EXPECT_NEAR(card->transform()->rotation(), expected, 1e-3) << item->id;
            EXPECT_NEAR(slot->transform()->rotation(), expected, 1e-3) << item->id;
            EXPECT_EQ(slot->GetComponent<Engine::Image>()->sprite, item->spriteSecondary);
            EXPECT_EQ(card->imgIcon->sprite, item->spriteMain);
            EXPECT_EQ(card->imgTint->gameObject()->activeSelf(), item->Variation != nullptr);
            if (item->Variation) {
                EXPECT_EQ(card->imgTint->sprite, item->spriteTint);
                EXPECT_EQ(card->imgTint->color, item->Variation->color);
            }
        }
    }
}

TEST_F(MatchTest, AColourTurnsItsCardsByTheItemsTickForEachStepOfItsIndex) {
    // The pack's items all turn by the same tick; one of the tests' own turns by 30.
    Play(5);
    auto* card = Cards()[0];
    auto* slot = SlotOf(card->Item());
    // A clone, so that the changed tick and the colours set below do not reach the item the game
    // is playing with.
    auto fish = card->Item()->Clone();
    fish->tickRotation = 30;
    for (const auto& color : Game().gameDB->Colors) {
        SCOPED_TRACE(color->id);
        fish->Variation = color;
        // Init may be called again on a card already in use and sets its angle anew each time. The
        // drop handler can be null because nothing is dropped in this test.
        card->Init(fish, nullptr);
        slot->Init(fish);
        EXPECT_NEAR(card->transform()->rotation(), 30.0f * color->currentRotationIndex, 1e-3);
        EXPECT_NEAR(slot->transform()->rotation(), card->transform()->rotation(), 1e-3);
    }
}

// --- What may be dragged --------------------------------------------------------------------

TEST_F(MatchTest, OnlyTheCalledItemInTheCalledColourFollowsTheFinger) {
    enum class Dragged { Called, CalledItemOtherColour, OtherItemCalledColour, OtherItem };
    struct Case {
        const char* what;
        Dragged dragged;
        bool beforeFirstCall;
        bool follows;
        bool toldOff;
    };
    // Both the item and its colour must agree with the call. A match in only one of them is told
    // off like any wrong card, but before the first call a drag is ignored without a word.
    const Case cases[] = {
        {"the called card", Dragged::Called, false, true, false},
        {"the called item in another colour", Dragged::CalledItemOtherColour, false, false, true},
        {"another item in the called colour", Dragged::OtherItemCalledColour, false, false, true},
        {"another item", Dragged::OtherItem, false, false, true},
        {"any card before the first call", Dragged::OtherItem, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // A level with colours is needed, as the rows below compare the colour of the called item.
        Play(5);
        if (!c.beforeFirstCall) AwaitFirstCall();
        ClearRecords();
        const auto called = Game().currentItem;
        // Before the first call there is no called card to start from, so any card will do.
        MatchCard* card = c.beforeFirstCall ? Cards()[0] : CalledCard();
        ASSERT_NE(card, nullptr);
        if (c.dragged != Dragged::Called) {
            card = AnotherCard(card);
            // Boards do not promise a card that is half right, so one is made: a clone of the
            // called item for the wrong colour, or of the card's own item otherwise.
            auto item = (c.dragged == Dragged::CalledItemOtherColour ? called : card->Item())->Clone();
            if (c.dragged != Dragged::OtherItem) {
                // The two comparisons must agree: for the called colour only that colour passes,
                // for the other case every colour but that one, of which the last is kept. An item
                // that is wrong altogether keeps its own colour.
                for (const auto& color : Game().gameDB->Colors)
                    if ((color->id == called->Variation->id) == (c.dragged == Dragged::OtherItemCalledColour))
                        item->Variation = color;
            }
            // Init replaces the drop handler as well, so the card is tied to the game's OnFit
            // again.
            card->Init(item, [](auto i, auto p, auto s) { Game().OnFit(std::move(i), p, s); });
        }
        // Noted before the press, because a card that follows the finger is moved to another
        // parent.
        auto* parent = card->transform()->parent();
        const auto place = card->transform()->position();

        // Press and hold half way to the board's middle.
        const Engine::Vector2 from = ScreenOf(card), to = EmptySpace;
        Engine::Input::InjectPointerDown(from);
        Frames(1);
        Engine::Input::InjectPointerMove(from + (to - from) * 0.5f);
        Frames(1);
        EXPECT_EQ(card->isDragging, c.follows);
        // A dragged card hangs under the shared drag root for as long as it is held; a refused one
        // never leaves its own parent.
        EXPECT_EQ(card->transform()->parent() == MatchDragRoot::root, c.follows);
        EXPECT_EQ(card->transform()->parent() == parent, !c.follows);
        const float moved = Engine::Vector3::Distance(card->transform()->position(), place);
        // A card that follows has its centre under the finger.
        const Engine::Vector2 finger = Engine::Screen::PixelsToLogical(from + (to - from) * 0.5f);
        EXPECT_NEAR(
            Engine::Vector2::Distance(card->transform()->position().XY(), c.follows ? finger : place.XY()), 0,
            0.5);
        EXPECT_EQ(moved > 0, c.follows);
        // The mark appears on the refused card itself, whereas a wrong drop leaves it on the
        // shadow.
        EXPECT_EQ(HasMark(card, "feedbackWrong"), c.toldOff);
        EXPECT_EQ(HeardAt("play 1 VOTryAgain") >= 0, c.toldOff);
        // Let go where the card was picked up, which is no shadow, so even the called card is not
        // placed and the count stays full.
        Engine::Input::InjectPointerUp(from);
        Frames(1);
        EXPECT_FALSE(card->IsPlaced());
        EXPECT_EQ(Game().itemAmount, static_cast<int>(Cards().size()));
    }
}

TEST_F(MatchTest, AWrongCardOrAWrongDropHasTheCalledItemSaidAgainAfterTheWrongLine) {
    // Dragging a wrong card, and dropping the called one on empty space: both tell the child
    // off and repeat the call, colour word first, once the wrong line and a pause are over.
    for (const bool wrongCard : {true, false}) {
        SCOPED_TRACE(wrongCard ? "a wrong card" : "a drop on empty space");
        TearDown();
        SetUp();
        Play(5);
        AwaitFirstCall();
        const auto called = Game().currentItem;
        ASSERT_TRUE(called && called->Variation);
        ClearRecords();
        Drag(wrongCard ? AnotherCard(CalledCard()) : CalledCard(), EmptySpace);
        const double wrong = HeardAt("play 1 VOTryAgain");
        ASSERT_GE(wrong, 0);
        // Runs until the repeated colour word is over and the item's word has begun, with a little
        // to spare; both are then in the records.
        Run(LengthOf(Game().clipWrong) + MatchManager::DelayAfterWrong + LengthOf(called->Variation->audio) +
            0.2);
        const double again = HeardAt(FirstWord(*called));
        // The repeat is measured from the start of the wrong line: the length of that line plus
        // the pause.
        EXPECT_NEAR(again - wrong, LengthOf(Game().clipWrong) + MatchManager::DelayAfterWrong, 0.021);
        EXPECT_NEAR(HeardAt(Said(called->audio)) - again, LengthOf(called->Variation->audio), 0.021);
        // A mistake does not pass the turn to another item.
        EXPECT_EQ(Game().currentItem, called) << "still the same item";
    }
}

// --- Drops ----------------------------------------------------------------------------------

TEST_F(MatchTest, ACardDroppedAnywhereButItsShadowGoesBackToItsPlace) {
    enum class Drop { EmptySpace, AnotherShadow, ItsItemInAnotherColour };
    struct Case {
        const char* what;
        Drop drop;
    };
    const Case cases[] = {
        {"on empty space", Drop::EmptySpace},
        {"on another item's shadow", Drop::AnotherShadow},
        {"on a shadow of its item in another colour", Drop::ItsItemInAnotherColour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Play(5);
        AwaitFirstCall();
        auto* card = CalledCard();
        ASSERT_NE(card, nullptr);
        const auto called = card->Item();
        MatchSlot* target = nullptr;
        // Both remaining cases aim at a shadow that is not the card's own.
        if (c.drop != Drop::EmptySpace) target = AnotherSlot(SlotOf(called));
        // That shadow is given the called item in a different colour, so the colour alone makes
        // the drop wrong.
        if (c.drop == Drop::ItsItemInAnotherColour) {
            auto other = called->Clone();
            for (const auto& color : Game().gameDB->Colors)
                if (color->id != called->Variation->id) other->Variation = color;
            target->Init(other);
        }
        // Taken by the test itself and compared along with the card's own originalParent and
        // originalPos: a card that recorded the wrong place and went back there would still be
        // caught.
        auto* parent = card->transform()->parent();
        const auto local = card->transform()->localPosition;
        const float rotation = card->transform()->rotation();
        ClearRecords();

        Drag(card, target ? ScreenOf(target) : EmptySpace);
        EXPECT_EQ(card->transform()->parent(), card->originalParent);
        EXPECT_EQ(card->transform()->parent(), parent);
        EXPECT_EQ(card->transform()->localPosition, card->originalPos);
        EXPECT_EQ(card->transform()->localPosition, local);
        EXPECT_NEAR(card->transform()->rotation(), rotation, 1e-3);
        EXPECT_FALSE(card->isDragging);
        EXPECT_FALSE(card->IsPlaced());
        // The mark belongs to the shadow the card was dropped on; on empty space there is nothing
        // to mark.
        EXPECT_EQ(target && HasMark(target, "feedbackWrong"), target != nullptr);
        EXPECT_FALSE(HasMark(card, "feedbackWrong"));
        EXPECT_GE(HeardAt("play 1 VOTryAgain"), 0);
        EXPECT_EQ(HeardAt("play 0 correct"), -1);
        EXPECT_EQ(Game().itemAmount, 4);

        // The card still takes the drag that puts it right.
        Run(LengthOf(Game().clipWrong) + 1);
        Drag(card, ScreenOf(SlotOf(called)));
        EXPECT_TRUE(card->IsPlaced());
        EXPECT_EQ(Game().itemAmount, 3);
    }
}

TEST_F(MatchTest, APlacedCardStaysOnItsShadowForGood) {
    // Tried at once, while the placed item is still the called one (the next is chosen a
    // second later), and again once the next item has been called.
    for (const bool nextCalled : {false, true}) {
        SCOPED_TRACE(nextCalled ? "after the next call" : "at once");
        TearDown();
        SetUp();
        Play(1);
        AwaitFirstCall();
        auto* card = CalledCard();
        auto* slot = SlotOf(card->Item());
        ClearRecords();
        Drag(card, ScreenOf(slot));
        ASSERT_TRUE(card->IsPlaced());
        // The card becomes a child of the shadow, centred on it and with no turn of its own, so it
        // takes on the shadow's angle.
        EXPECT_EQ(card->transform()->parent(), slot->transform());
        EXPECT_EQ(card->transform()->localPosition, Engine::Vector3());
        EXPECT_NEAR(card->transform()->localRotation, 0, 1e-3);
        // This keeps later presses from reaching the card; the direct calls further down check
        // that the card refuses a drag without it too.
        EXPECT_FALSE(card->canvas->interactable);
        EXPECT_TRUE(HasMark(card, "feedbackRight"));
        EXPECT_GE(HeardAt("play 0 correct"), 0);
        if (nextCalled) AwaitNextCall();
        ClearRecords();

        // From its shadow towards the board's middle, and onto another shadow: it stays.
        for (auto to : {EmptySpace, ScreenOf(AnotherSlot(slot))}) {
            // The drag starts from where the card now lies, on its shadow, and not from its first
            // place.
            Drag(card, to);
            EXPECT_EQ(card->transform()->parent(), slot->transform());
            EXPECT_EQ(card->transform()->localPosition, Engine::Vector3());
            EXPECT_FALSE(card->isDragging);
        }
        // Even handed a drag directly, past the canvas group that swallows the press.
        Engine::PointerEventData data;
        data.position = EmptySpace;
        card->OnBeginDrag(data);
        card->OnDrag(data);
        card->OnEndDrag(data);
        EXPECT_FALSE(card->isDragging);
        EXPECT_EQ(card->transform()->parent(), slot->transform());
        EXPECT_EQ(card->transform()->localPosition, Engine::Vector3());
        EXPECT_EQ(HeardAt("play 1 VOTryAgain"), -1) << "a press on a placed card is nothing to tell off";
        // Level 1 has three cards: the placement counted once, and none of the later drags changed
        // the number.
        EXPECT_EQ(Game().itemAmount, 2);
    }
}

TEST_F(MatchTest, ABoardWithMoreCardsThanShadowsOrTheOtherWayRoundPlaysTheWholePairsAndSaysSo) {
    const std::string board = "Templates/Minigames/Boards/match-1.json";
    // The board's file is replaced for each row, so its text is kept to be put back.
    const std::string original = ReadContent(board);
    // Builds one child of the board, a card or a shadow by the first letter of the template's
    // name. With i from 0 to 2 the callers' x runs -210, 0, 210.
    auto place = [](const char* what, int i, int x, int y) {
        return std::string(R"({"template": "Templates/Minigames/Match/)") + what + R"(", "name": ")" +
               (what[0] == 'C' ? "card" : "slot") + std::to_string(i) + R"(", "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + "]}";
    };
    struct Case {
        const char* what;
        int cards, slots;
    };
    for (const Case c : {Case{"three cards, two shadows", 3, 2}, Case{"two cards, three shadows", 2, 3}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::string json = R"({"name": "board", "children": [)";
        for (int i = 0; i < c.slots; ++i)
            json += (i ? ", " : "") + place("Slot", i + 1, -210 + 210 * i, 240);
        for (int i = 0; i < c.cards; ++i)
            json += ", " + place("Card", i + 1, -210 + 210 * i, -410);
        WriteContent(board, json + "]}");
        std::vector<std::string> warnings;
        // Listens only while the board is loaded, and keeps warnings alone, so other log lines do
        // not affect the count.
        const int sink = Engine::Log::AddSink([&](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Warning) warnings.push_back(text);
        });
        Play(1);
        Engine::Log::RemoveSink(sink);
        // Put back before the first check of the test body, so that a failed ASSERT below cannot
        // leave the altered board for other tests.
        WriteContent(board, original);

        // One warning for the board as a whole, naming it, and not one for each piece left over.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Templates/Minigames/Boards/match-1"), std::string::npos) << warnings[0];
        // The smaller of the two numbers counts: three cards with two shadows and two cards with
        // three shadows both play as two pairs.
        EXPECT_EQ(Game().itemAmount, 2);
        int shown = 0;
        // Passing true brings in the hidden cards as well, so the sum proves that the spare card
        // is there but switched off.
        for (auto* card : Game().parentItems->gameObject()->GetComponentsInChildren<MatchCard>(true))
            shown += card->gameObject()->activeSelf();
        EXPECT_EQ(shown, 2) << "a card without a shadow is not shown";
        EXPECT_EQ(Slots().size(), 2u);
        AwaitFirstCall();
        for (int placed = 0; placed < 2; ++placed) {
            auto* card = CalledCard();
            ASSERT_NE(card, nullptr);
            Drag(card, ScreenOf(SlotOf(card->Item())));
            AwaitNextCall();
        }
        Run(0.5);
        EXPECT_GE(HeardAt("play 1 VOGoodJob"), 0) << "the whole pairs win the level";
    }
}

// --- Winning --------------------------------------------------------------------------------

// Every level of the pack: the board fits the screen, every card and shadow is large enough
// to touch, every shadow is found where it is shown, and the level is won card by card.
TEST_F(MatchTest, EveryLevelIsWonCardByCard) {
    Play(1);
    const int count = Game().maxLevels;
    ASSERT_EQ(count, 6);
    // Only level 1 is loaded by the test. After each win the game saves the next level and reloads
    // itself, and the check of currentLevel shows that it did.
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(Game().currentLevel, level);
        const auto cards = Cards();
        const auto slots = Slots();
        ASSERT_GE(cards.size(), 2u);
        ASSERT_EQ(cards.size(), slots.size());
        EXPECT_EQ(Game().itemAmount, static_cast<int>(cards.size()));
        EXPECT_EQ(Game().items.size(), cards.size());
        // The same item in the same colour on two cards would make the call ambiguous, as the
        // child could not tell which one is meant.
        std::set<std::pair<std::string, std::string>> pairs;
        for (auto* card : cards) {
            const auto& item = card->Item();
            ASSERT_TRUE(item);
            EXPECT_TRUE(pairs.insert({item->id, item->Variation ? item->Variation->id : ""}).second)
                << "two cards of " << item->id << " in one colour";
            // Within the screen and below the top bar, however the card is turned.
            for (const Engine::Component* part :
                 {static_cast<Engine::Component*>(card), static_cast<Engine::Component*>(SlotOf(item))}) {
                const auto* t = part->transform();
                const auto rect = Engine::Rect::Of(*t);
                // The size on the board includes the scale of every parent, so a scaled-down board
                // cannot hide a card too small to touch.
                const Engine::Vector3 scale = t->lossyScale();
                const Engine::Vector2 size{t->sizeDelta.x * scale.x, t->sizeDelta.y * scale.y};
                EXPECT_GE(std::min(size.x, size.y), 48) << part->name();
                const Engine::Vector2 lo = rect.min(), hi = rect.max();
                // All four corners are carried through the transform, because a turned card
                // reaches further out than its unturned size suggests.
                for (auto corner : {lo, Engine::Vector2{hi.x, lo.y}, Engine::Vector2{lo.x, hi.y}, hi}) {
                    const auto world = t->TransformPoint(Engine::Vector3(corner));
                    EXPECT_GE(world.x, 0) << part->name();
                    EXPECT_LE(world.x, 720) << part->name();
                    EXPECT_GE(world.y, 0) << part->name();
                    EXPECT_LE(world.y, 1140) << part->name();
                }
            }
        }
        for (auto* slot : slots) {
            // Exactly one collider may lie under the centre of a shadow; with two, a drop there
            // could be taken for the neighbour.
            const auto hits = Engine::Physics2D::OverlapPointAll(slot->transform()->position().XY());
            ASSERT_EQ(hits.size(), 1u) << "shadows overlap at " << slot->name();
            EXPECT_EQ(hits[0]->gameObject(), slot->gameObject());
        }

        Run(MatchManager::DelayToChoose + Game().delayToStart + 0.1);
        ClearRecords();
        for (size_t placed = 1; placed <= cards.size(); ++placed) {
            auto* card = CalledCard();
            ASSERT_NE(card, nullptr);
            const auto item = card->Item();
            // Worked out before the drag, which takes seven frames and ends with the release.
            const double dropped = Now() + 7 * FrameSeconds;
            Drag(card, ScreenOf(SlotOf(item)));
            ASSERT_TRUE(card->IsPlaced()) << item->id;
            EXPECT_EQ(Game().itemAmount, static_cast<int>(cards.size() - placed));
            // Only a card that leaves others to place is followed by the right sound and a new
            // call; the last one goes straight on to the end of the level.
            if (placed < cards.size()) {
                EXPECT_NEAR(HeardAt("play 0 correct"), dropped, 0.021);
                ClearRecords();
                const double correct = LengthOf(Game().clipRight);
                // The next call waits for the right sound too, except for its last RightOverlap
                // seconds. If the sound is shorter than that, max keeps the extra wait from going
                // below zero.
                Run(MatchManager::DelayToChoose + std::max(0.0, correct - MatchManager::RightOverlap) + 0.1);
                ASSERT_NE(Game().currentItem, item) << "the next item is chosen";
                EXPECT_GE(HeardAt(FirstWord(*Game().currentItem)), 0);
            }
        }
        EXPECT_EQ(HeardAt("play 0 correct"), -1) << "the last card has the praise instead";
        EXPECT_TRUE(Game().items.empty());
        Run(0.5);
        EXPECT_GE(HeardAt("play 1 VOGoodJob"), 0);
        EXPECT_EQ(HeardAt("play 1 VOTryAgain"), -1);
        // After the sixth level the saved number goes back to 1, and the ending screen comes in
        // place of a reload, so the loop stops there.
        const int next = level < count ? level + 1 : 1;
        EXPECT_EQ(Saved(), std::vector<std::string>{std::string(Key) + " " + std::to_string(next)});
        if (level == count) {
            EXPECT_NE(Find("endingScreen"), nullptr);
            break;
        }
        // Leaves only the coming reload in the records, so exactly one load of Match is expected.
        ClearRecords();
        Run(Game().delayToChangeLevel + 0.1);
        ASSERT_EQ(Scenes(), std::vector<std::string>{"Match"});
    }
}

TEST_F(MatchTest, TheFirstItemIsCalledASecondAndTheStartDelayAfterTheBoardIsBuilt) {
    Play(5);
    // Two seconds more than the first call needs, so that both the colour word and the item's word
    // have begun.
    Run(MatchManager::DelayToChoose + Game().delayToStart + 2);
    const auto& called = *Game().currentItem;
    ASSERT_TRUE(called.Variation);
    const double colour = HeardAt(FirstWord(called));
    EXPECT_NEAR(colour - started, MatchManager::DelayToChoose + Game().delayToStart, 0.041);
    EXPECT_NEAR(HeardAt(Said(called.audio)) - colour, LengthOf(called.Variation->audio), 0.021);
}

TEST_F(MatchTest, ARepeatCallStillWaitingWhenTheLastCardIsPlacedDoesNotTalkOverThePraise) {
    Play(1);
    AwaitFirstCall();
    // Level 1 has three cards; two are placed so that the third is the last.
    for (int placed = 0; placed < 2; ++placed) {
        auto* card = CalledCard();
        Drag(card, ScreenOf(SlotOf(card->Item())));
        AwaitNextCall();
    }
    auto* last = CalledCard();
    ASSERT_NE(last, nullptr);
    Drag(last, EmptySpace);                     // the call is said again after the wrong line...
    Drag(last, ScreenOf(SlotOf(last->Item()))); // ...but the card is already home
    // The drop on empty space has already played the wrong line; from here on only the praise and
    // a late repeat could be heard.
    ClearRecords();
    // Runs past the moment at which the waiting repeat would have spoken, so its silence shows
    // that it was dropped and not merely late.
    Run(LengthOf(Game().clipWrong) + 1.5);
    EXPECT_GE(HeardAt("play 1 VOGoodJob"), 0);
    EXPECT_EQ(HeardAt(Said(last->Item()->audio)), -1);
}

} // namespace
