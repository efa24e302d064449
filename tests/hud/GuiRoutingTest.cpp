/*
 * Drives the GUI manager in a booted main room and checks which status bar is selected, which menu
 * is open, which scene is active and what was played or logged. Tables of cases cover the bar
 * taps, the chat options and the menu entries; single tests cover the footer, cancelling, speech
 * feedback and typed speech. Each test boots first, then acts through the manager's handlers or by
 * tapping an object by name, and runs the clock where a scene has to load. Records pile up until
 * they are cleared, so a test that reads the first sound clears them just before the act it
 * checks.
 */
#include "HudFixture.h"

#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GUIManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Pet/StatusBar.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include <algorithm>
#include <optional>
#include <ostream>

using Status = StatusBar::Status;
using Zandor::Managers::GUIManager;

namespace {

// Reads the bars from the live manager on each call, so it needs a booted room. The final return
// covers a value outside the four statuses.
StatusBar* BarOf(Status status) {
    auto& gui = *GUIManager::Instance();
    switch (status) {
    case Status::Social:
        return gui.barSocial;
    case Status::Hunger:
        return gui.barHunger;
    case Status::Bathroom:
        return gui.barBathroom;
    case Status::Fun:
        return gui.barFun;
    }
    return nullptr;
}

// Judges by the sprite the frame holds, not by the manager's selectedStatus, so the two can be
// checked against each other.
bool ShowsSelected(const StatusBar* bar) {
    return bar->imgFrame->sprite == bar->sprSelected;
}

// Counts whole lines that are equal, where Logged accepts a part of a line.
int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// One row of the table: the taps in order, then the state expected after the last one. An empty
// `selected` means that no bar is selected.
struct TapCase {
    const char* name;
    std::vector<Status> taps;
    std::optional<Status> selected;
    const char* openMenu; // "" for none
    const char* room;     // the room asked for last
};
// Lets the test framework print a case by its name in failure messages. It is found through the
// namespace of the type, so it has to stay beside it.
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusTaps : public HudTest, public ::testing::WithParamInterface<TapCase> {};

} // namespace

// Each tap waits long enough for a room it asked for to finish loading.
TEST_P(StatusTaps, SelectBarsOpenMenusAndChangeRooms) {
    Boot();
    const auto& c = GetParam();
    for (Status tap : c.taps) {
        Gui().OnClickStatus(tap);
        Run(1.5);
    }
    auto& gui = Gui();
    EXPECT_EQ(gui.selectedStatus, c.selected ? BarOf(*c.selected) : nullptr);
    // An empty optional equals no status, so a row with std::nullopt expects all four bars to look
    // unselected.
    for (Status s : {Status::Social, Status::Hunger, Status::Bathroom, Status::Fun})
        EXPECT_EQ(ShowsSelected(BarOf(s)), c.selected == s) << "bar " << static_cast<int>(s);
    // Made a string so that the comparisons below go by text and not by pointer. With "" both
    // menus must be inactive and no menu object may be selected.
    const std::string open = c.openMenu;
    EXPECT_EQ(gui.objOptionsSocial->activeSelf(), open == "objOptionsSocial");
    EXPECT_EQ(gui.objOptionsFun->activeSelf(), open == "objOptionsFun");
    EXPECT_EQ(gui.selectedObjOptions ? gui.selectedObjOptions->name : "", open);
    // The controller's scene and the sandbox's active scene are read separately and must agree
    // once the wait is over.
    EXPECT_EQ(Controller().CurrentScene(), c.room);
    EXPECT_EQ(ActiveScene(), c.room);
    // Every tap clicks, also one that closes a menu or changes nothing: three taps on Social give
    // three clicks. Boot cleared the records, so the count starts at zero.
    EXPECT_EQ(Count(Heard(), "play 0 click"), static_cast<int>(c.taps.size()));
}

// Social and Fun work as toggles: a second tap leaves nothing selected, a third opens the menu
// again. Hunger stays selected when tapped twice. From another room, Social and Fun lead back to
// RoomMain with their menu open. The case names become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusTaps,
    ::testing::Values(
        TapCase{"SocialOpensItsMenuWithoutALoad",
                {Status::Social},
                Status::Social,
                "objOptionsSocial",
                "RoomMain"},
        TapCase{"SocialTwiceClosesTheMenu", {Status::Social, Status::Social}, std::nullopt, "", "RoomMain"},
        TapCase{"SocialThriceOpensItAgain",
                {Status::Social, Status::Social, Status::Social},
                Status::Social,
                "objOptionsSocial",
                "RoomMain"},
        TapCase{"SocialWhileFunIsOpenSwapsTheMenus",
                {Status::Fun, Status::Social},
                Status::Social,
                "objOptionsSocial",
                "RoomMain"},
        TapCase{"FunTwiceClosesTheMenu", {Status::Fun, Status::Fun}, std::nullopt, "", "RoomMain"},
        TapCase{"HungerGoesToTheKitchen", {Status::Hunger}, Status::Hunger, "", "RoomKitchen"},
        TapCase{"HungerInTheKitchenKeepsItSelected",
                {Status::Hunger, Status::Hunger},
                Status::Hunger,
                "",
                "RoomKitchen"},
        TapCase{
            "HungerClosesAnOpenMenu", {Status::Social, Status::Hunger}, Status::Hunger, "", "RoomKitchen"},
        TapCase{"BathroomGoesToTheBathroom", {Status::Bathroom}, Status::Bathroom, "", "RoomBathroom"},
        TapCase{"SocialFromTheKitchenGoesBackWithItsMenu",
                {Status::Hunger, Status::Social},
                Status::Social,
                "objOptionsSocial",
                "RoomMain"},
        TapCase{"FunFromTheBathroomGoesBackWithItsMenu",
                {Status::Bathroom, Status::Fun},
                Status::Fun,
                "objOptionsFun",
                "RoomMain"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTest, ASecondHungerTapInTheKitchenDoesNotReloadIt) {
    Boot();
    Gui().OnClickStatus(Status::Hunger);
    Run(1.5);
    Gui().OnClickStatus(Status::Hunger);
    Run(1.5);
    // The final scene would be the same after a reload, so the table cannot tell the difference;
    // the number of recorded kitchen loads can.
    EXPECT_EQ(Count(Scenes(), "RoomKitchen"), 1);
}

TEST_F(HudTest, TappingTheBarsOnScreenRoutesThroughTheirButtons) {
    Boot();
    Tap("barSocial");
    EXPECT_TRUE(Gui().objOptionsSocial->activeSelf());
    Tap("barFun");
    EXPECT_FALSE(Gui().objOptionsSocial->activeSelf());
    EXPECT_TRUE(Gui().objOptionsFun->activeSelf());
    Tap("barBathroom");
    // Only this tap asks for another room, so only it needs time for a load; the two menus swap
    // within the main room.
    Run(1.5);
    EXPECT_EQ(ActiveScene(), "RoomBathroom");
    EXPECT_EQ(Gui().selectedStatus, Gui().barBathroom);
}

namespace {
// One option id and the topic it starts, given as the ending of the log line: "ChatBike" stands
// for "StartRandomTreeChatBike".
struct OptionCase {
    int optionId;
    const char* startedTopic; // "" when no chat starts
};
void PrintTo(const OptionCase& c, std::ostream* os) {
    *os << c.optionId;
}
class SocialOptions : public HudTest, public ::testing::WithParamInterface<OptionCase> {};
} // namespace

TEST_P(SocialOptions, StartTheirTopicAndCloseTheMenu) {
    Boot();
    Gui().OnClickStatus(Status::Social);
    // Drops the click made by opening the menu, so the first sound below belongs to the option.
    ClearRecords();
    Gui().OnClickSocialOption(GetParam().optionId);
    EXPECT_EQ(Heard().front(), "play 0 click");
    EXPECT_EQ(Gui().selectedStatus, nullptr);
    EXPECT_EQ(Gui().selectedObjOptions, nullptr);
    EXPECT_FALSE(Gui().objOptionsSocial->activeSelf());
    EXPECT_FALSE(ShowsSelected(Gui().barSocial));
    const std::string topic = GetParam().startedTopic;
    // An id outside 1 to 5 still clicks and closes the menu but starts no chat. The bare prefix is
    // looked for, so a tree of any topic would fail the check.
    if (topic.empty()) {
        EXPECT_FALSE(Logged("StartRandomTree"));
    } else {
        EXPECT_TRUE(Logged("StartRandomTree" + topic)) << topic;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SocialOptions,
                         ::testing::Values(OptionCase{1, "ChatMusic"}, OptionCase{2, "ChatBike"},
                                           OptionCase{3, "ChatGames"}, OptionCase{4, "ChatFood"},
                                           OptionCase{5, "ChatAnimals"}, OptionCase{0, ""}, OptionCase{6, ""},
                                           OptionCase{-1, ""}),
                         [](const auto& info) {
                             // A minus sign is not allowed in a test name, so -1 becomes Option99.
                             // A second negative id, or an id of 99, would give a duplicate name.
                             return "Option" +
                                    std::to_string(info.param.optionId < 0 ? 99 : info.param.optionId);
                         });

namespace {
// One menu entry, reached by tapping its bar first. `footer` tells whether the footer is in its
// place at the end: true for entries that stay in the main room, false for those that open a
// game's scene.
struct MenuCase {
    const char* bar;
    const char* button;
    const char* logged; // a log line the entry leads to, or ""
    const char* room;   // the room asked for
    bool footer;
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.button;
}
class MenuEntries : public HudTest, public ::testing::WithParamInterface<MenuCase> {};
} // namespace

// The entries as the child taps them on screen, through the content's bindings.
TEST_P(MenuEntries, StartWhatTheirPictureShows) {
    Boot();
    const auto& c = GetParam();
    Tap(c.bar);
    // The tap on the bar has clicked already; without this the first sound would be that click and
    // not the entry's.
    ClearRecords();
    Tap(c.button);
    Run(1.5);
    EXPECT_EQ(Heard().front(), "play 0 click");
    // Tests the first character, which is the terminating zero for "", so entries without a log
    // line skip this check.
    if (*c.logged) {
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
    EXPECT_EQ(Controller().CurrentScene(), c.room);
    EXPECT_EQ(ActiveScene(), c.room);
    // The footer rests at the origin and is moved 200 down when hidden, so its position shows
    // whether it is in view.
    const auto footer = Gui().objFooter->transform()->localPosition;
    EXPECT_EQ(footer, c.footer ? Engine::Vector3(0, 0, 0) : Engine::Vector3(0, -200, 0));
}

// The button names serve as test names, so a button can appear in one row only.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuEntries,
    ::testing::Values(MenuCase{"barSocial", "btnChatMusic", "StartRandomTreeChatMusic", "RoomMain", true},
                      MenuCase{"barSocial", "btnChatBike", "StartRandomTreeChatBike", "RoomMain", true},
                      MenuCase{"barSocial", "btnChatGames", "StartRandomTreeChatGames", "RoomMain", true},
                      MenuCase{"barSocial", "btnChatFood", "StartRandomTreeChatFood", "RoomMain", true},
                      MenuCase{"barSocial", "btnChatAnimals", "StartRandomTreeChatAnimals", "RoomMain", true},
                      MenuCase{"barFun", "btnGuess", "StartMinigameGuess", "RoomMain", true},
                      MenuCase{"barFun", "btnQuiz", "StartMinigameQuiz", "RoomMain", true},
                      MenuCase{"barFun", "btnBingo", "", "Bingo", false},
                      MenuCase{"barFun", "btnShadow", "", "Match", false},
                      MenuCase{"barFun", "btnMemory", "", "Memory", false},
                      MenuCase{"barFun", "btnFind", "", "Find", false},
                      MenuCase{"barFun", "btnCups", "", "Cups", false}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(HudTest, GuessAndQuizLeaveTheFunMenuAsItIs) {
    Boot();
    Gui().OnClickStatus(Status::Fun);
    Gui().OnClickMiniGameGuess();
    // Unlike the social options, which clear the selection, starting a spoken game keeps the bar
    // selected and the menu open.
    EXPECT_EQ(Gui().selectedStatus, Gui().barFun);
    EXPECT_TRUE(Gui().objOptionsFun->activeSelf());
}

TEST_F(HudTest, FooterSlidesAwayAndBack) {
    Boot();
    auto& gui = Gui();
    // No frames run between the calls and the checks, so both objects must have moved by the time
    // ToggleFooter returns. The second call has to bring them back exactly to the origin.
    gui.ToggleFooter(false);
    EXPECT_EQ(gui.objFooter->transform()->localPosition, Engine::Vector3(0, -200, 0));
    EXPECT_EQ(gui.objLevelInfo->transform()->localPosition, Engine::Vector3(999, 999, 0));
    gui.ToggleFooter(true);
    EXPECT_EQ(gui.objFooter->transform()->localPosition, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(gui.objLevelInfo->transform()->localPosition, Engine::Vector3(0, 0, 0));
}

TEST_F(HudTest, CancelInAMinigameReturnsToTheMainRoomWithTheFooter) {
    Boot();
    Gui().OnClickMiniGameCups();
    Run(1.5);
    // Stops here if the game's scene never opened; otherwise the check for RoomMain below would
    // pass without the room ever having been left.
    ASSERT_EQ(ActiveScene(), "Cups");
    ClearRecords();
    Gui().OnClickCancel();
    Run(1.5);
    EXPECT_EQ(Heard().front(), "play 0 click");
    EXPECT_EQ(ActiveScene(), "RoomMain");
    EXPECT_EQ(Gui().objFooter->transform()->localPosition, Engine::Vector3(0, 0, 0));
    EXPECT_EQ(Gui().objLevelInfo->transform()->localPosition, Engine::Vector3(0, 0, 0));
}

TEST_F(HudTest, CancelStopsAChatAndClosesWhatItShowed) {
    Boot();
    Tap("barSocial");
    Tap("btnChatBike");
    Run(0.5);
    // The button must be showing before it is tapped, or finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(Gui().btnCancel->activeSelf());
    Tap("btnCancel");
    EXPECT_TRUE(Logged("StopChat"));
    EXPECT_FALSE(Gui().btnCancel->activeSelf());
    EXPECT_FALSE(Gui().frameSpeechFeedback->activeSelf());
    EXPECT_EQ(ActiveScene(), "RoomMain");
}

TEST_F(HudTest, SpeechFeedbackAlwaysStartsAndEndsEmpty) {
    Boot();
    auto& gui = Gui();
    // Set while the frame is still hidden: showing the frame empties the text, so this sentence
    // must not appear. A text meant to be seen has to be set after the frame is shown, as the next
    // update does.
    gui.UpdateSpeechFeedback("Yes or No.");
    gui.ToggleSpeechFeedbackVisibilty(true);
    EXPECT_TRUE(gui.frameSpeechFeedback->activeSelf());
    EXPECT_EQ(gui.txtSpeechFeedback->text(), "");
    gui.UpdateSpeechFeedback("Answer the question.");
    EXPECT_EQ(gui.txtSpeechFeedback->text(), "Answer the question.");
    gui.ToggleSpeechFeedbackVisibilty(false);
    EXPECT_FALSE(gui.frameSpeechFeedback->activeSelf());
    EXPECT_EQ(gui.txtSpeechFeedback->text(), "");
}

// Typed words take the recogniser's way: heard at the next frame, and only while it listens.
TEST_F(HudTest, TypedSpeechIsHeardAsTheRecogniserHearsWords) {
    Boot();
    ASSERT_TRUE(speech->IsListening()); // the chat manager opens the recogniser when it starts
    Gui().OnSubmitDebugSpeech("hello");
    // Submitting only hands the words over; the result comes with the next frame.
    EXPECT_FALSE(Logged("OnFinalResult"));
    Frames(1);
    EXPECT_TRUE(Logged("OnFinalResult hello"));
    EXPECT_FALSE(speech->IsListening()); // a final result ends the session
    // The session ended with "hello", so this word is dropped and logged as not listened to. The
    // log is not cleared between the steps, which is why each uses a word of its own.
    Gui().OnSubmitDebugSpeech("again");
    Frames(2);
    EXPECT_FALSE(Logged("OnFinalResult again"));
    EXPECT_TRUE(Logged("not listening"));

    // Standby leads to a new listening session after a while. The loop steps one frame at a time,
    // stops as soon as the recogniser listens and gives up after 1000 frames, which the assertion
    // then reports.
    Controller().Standby();
    for (int i = 0; i < 1000 && !speech->IsListening(); ++i)
        Frames(1);
    ASSERT_TRUE(speech->IsListening());
    Gui().OnSubmitDebugSpeech("yes");
    Frames(2);
    EXPECT_TRUE(Logged("OnFinalResult yes"));
    // A word heard during standby also ends the standby.
    EXPECT_TRUE(Logged("Cancel Standby"));
}

TEST_F(HudTest, TheDebugBoxIsHiddenOnTheDevice) {
    Boot();
    EXPECT_FALSE(Gui().objDebugSpeech->activeSelf());
}

TEST_F(HudTest, TheDebugBoxShowsInTheEditor) {
    // Set before Boot so that the main room starts up with the editor flag already in force.
    Engine::Application::SetEditor(true);
    Boot();
    EXPECT_TRUE(Gui().objDebugSpeech->activeSelf());
}
