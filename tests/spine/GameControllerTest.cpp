/*
 * Plays whole game sessions in simulated time, from the splash scene through room changes, songs
 * and spoken lines to the long wait before good night. The controller sits in the middle: it loads
 * rooms behind a loading screen, starts songs that make the pet dance, and counts the seconds
 * since the last touch. Most tests call StartGame first, because it fills the game pointer that
 * the other helpers use. Results are read from the timed traces of sounds, scenes and log lines as
 * well as from the live objects, with a frame or two of tolerance.
 */
#include "SpineFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/PetData.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GameController.h"
#include "Scripts/Managers/PetManager.h"
#include "Scripts/Pet/PetBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include <functional>

using Trevam::Audio::AudioManager;
using Zandor::Managers::ChatManager;
using Zandor::Managers::GameController;
using Zandor::Managers::PetManager;
using PetState = PetManager::PetState;

namespace {
struct GameControllerTest : SpineTest {
    GameController* game = nullptr;

    void TearDown() override {
        // The focus test sets the wall clock by hand. The system clock has to come back here, even
        // after a failed assertion, or the fixed time would carry over into later tests.
        Engine::WallClock::UseSystemClock();
        SpineTest::TearDown();
    }

    // Splash, then the main scene, then the main room behind the loading screen, settled.
    void StartGame() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Splash"));
        Frames(1);
        // The instance is null until the main scene has brought the controller, so it is tested
        // before use. The returned time is ignored because the assertions below catch a start that
        // took too long.
        RunUntil([] { return GameController::Instance() && GameController::Instance()->SceneLoaded(); }, 5);
        game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->SceneLoaded());
        ASSERT_NE(ChatManager::Instance(), nullptr);
        ASSERT_NE(PetManager::Instance(), nullptr);
        ClearHeard();
    }
    // Runs frames until the condition holds; the time it took, or -1 when it never did.
    static double RunUntil(const std::function<bool()>& condition, double limit) {
        // The condition is tested before a frame runs, so 0 means it already held. The last test,
        // after the limit, still counts a condition that came true in the final frame.
        const double start = Now();
        while (Now() - start < limit) {
            if (condition()) return Now() - start;
            Frames(1);
        }
        return condition() ? Now() - start : -1;
    }
    // Runs on to a moment of the inactivity count (seconds since the last touch).
    void RunToInactive(double seconds) { Run(seconds - game->conStandby); }

    bool LoadingShown() const { return game->loadingScreen->activeSelf(); }
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds) {
        return Engine::Resources::Load<Engine::AudioClip>(WriteClip(name, seconds));
    }
    // Speech and songs share channel 1, and these tests look at one source of it. The pointer is
    // looked up afresh on each call instead of being kept across scene loads.
    static Engine::AudioSource* VoiceSource() {
        auto* channel = AudioManager::Instance()->channels[1];
        return channel->gameObject()->GetComponent<Engine::AudioSource>();
    }
    static PetState State() { return PetManager::Instance()->CurrentState(); }
    // False also means that the room has no pet or the pet has no animator. A check for false
    // therefore does not show that a pet is there.
    static bool PetAnim(const char* parameter) {
        auto* pet = PetBehaviour::Instance();
        return pet && pet->anim && pet->anim->GetBool(parameter);
    }
    // Lets the standby question come, waits until the pet listens and answers; the time of
    // the answer.
    double AnswerStandby(const std::string& answer) {
        // The count must still be below 180.1 s, and the pet must be free to ask. Checks in here
        // are EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        RunToInactive(180.1);
        EXPECT_TRUE(Logged("CallForStandbyCheck"));
        EXPECT_GE(RunUntil([this] { return speech->IsListening(); }, 10), 0) << "the pet never listened";
        const double answered = Now();
        speech->InjectFinalResult(answer);
        // The answer is injected only once the pet listens; these frames give the game time to act
        // on it before the log is read.
        Frames(2);
        EXPECT_TRUE(Logged("OnStandbyConfirmation " + answer));
        return answered;
    }
    // Searching backwards from position 0 is a starts-with test, so a name that goes on after the
    // prefix matches too. The times keep the order of the trace.
    std::vector<double> Played(const std::string& prefix) const {
        std::vector<double> times;
        for (auto& h : heard)
            if (h.what.rfind(prefix, 0) == 0) times.push_back(h.at);
        return times;
    }
};
} // namespace

// ---- Start-up and rooms ----------------------------------------------------------------

TEST_F(GameControllerTest, StartUpGoesFromTheSplashThroughTheMainSceneToTheMainRoom) {
    // StartGame is not used here because it runs on until the room has settled, and this test
    // looks at the state halfway.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Splash"));
    Frames(1);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    ASSERT_NE(GameController::Instance(), nullptr);
    game = GameController::Instance();
    EXPECT_EQ(game->CurrentScene(), "RoomMain") << "set when asked for, before the load ends";
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(game->SceneLoaded());
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);

    RunUntil([this] { return game->SceneLoaded(); }, 5);
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].second, "Splash");
    EXPECT_EQ(scenes[1].second, "MainScene");
    EXPECT_EQ(scenes[2].second, "RoomMain");
    // Counted from the moment the room was loaded, not from the request. The upper bound allows
    // the frame in which the second runs out, plus a hair for rounding in the summed frame times.
    const double settleSeconds = Now() - scenes[2].first;
    EXPECT_GE(settleSeconds, 1.0);
    EXPECT_LT(settleSeconds, 1.0 + FrameSeconds + 1e-9);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(game->gameObject()->survivesSceneLoad());
}

TEST_F(GameControllerTest, ARoomLoadsBehindTheLoadingScreenAndSettlesForASecond) {
    StartGame();
    // At thirty seconds the song cannot end by itself during the test, so silence after the room
    // change means that it was stopped.
    game->StartSong(Clip("song", 30));
    Frames(2);
    ASSERT_EQ(State(), PetState::Dancing);

    game->ChangeRoom(GameController::RoomKitchen);
    EXPECT_EQ(game->CurrentScene(), "RoomKitchen");
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(game->SceneLoaded());
    EXPECT_FALSE(VoiceSource()->isPlaying()) << "a room change stops the song first";
    EXPECT_EQ(State(), PetState::Idle);

    RunUntil([this] { return game->SceneLoaded(); }, 5);
    ASSERT_EQ(scenes.back().second, "RoomKitchen");
    EXPECT_NEAR(Now() - scenes.back().first, 1.0, FrameSeconds);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Engine::World::Instance().IsAlive(game->gameObject()));
}

TEST_F(GameControllerTest, AskingForTheRoomAlreadyOpenDoesNothing) {
    StartGame();
    // Dancing without a song serves as a marker here: cancelling would put the pet back to Idle.
    PetManager::Instance()->SetCurrentState(PetState::Dancing);
    const size_t loads = scenes.size();
    game->ChangeRoom(GameController::RoomMain, false);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(game->SceneLoaded());
    // Two seconds are longer than the settling time, so a load that was started after all would
    // show up in the list.
    Run(2);
    EXPECT_EQ(scenes.size(), loads);
    EXPECT_TRUE(heard.empty()) << "nothing is cancelled";
    EXPECT_EQ(State(), PetState::Dancing);
}

TEST_F(GameControllerTest, ASecondRoomAskedForDuringALoadKeepsTheScreenUpUntilItHasSettled) {
    StartGame();
    game->ChangeRoom(GameController::RoomKitchen);
    Run(0.5);
    ASSERT_EQ(scenes.back().second, "RoomKitchen");
    // The second request comes half a second in, while the kitchen still settles. At 1.25 s the
    // kitchen's second is over but the bathroom has had at most 0.75 s of its own. The end of the
    // first load must therefore not take down the screen or report the scene as loaded.
    game->ChangeRoom(GameController::RoomBathroom);
    EXPECT_EQ(game->CurrentScene(), "RoomBathroom");

    // The kitchen's settling second ends while the bathroom is still settling.
    Run(0.75);
    ASSERT_EQ(scenes.back().second, "RoomBathroom");
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(game->SceneLoaded());

    RunUntil([this] { return game->SceneLoaded(); }, 5);
    EXPECT_NEAR(Now() - scenes.back().first, 1.0, FrameSeconds);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomBathroom");
}

TEST_F(GameControllerTest, ARoomMissingFromTheContentLeavesTheChildWhereTheyWere) {
    StartGame();
    game->ChangeRoom(GameController::GameCups, false);
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    EXPECT_TRUE(Logged("Scene 'Cups' couldn't be loaded"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain");
    // The scene name changes as soon as a room is asked for, so a load that fails has to put the
    // old name back.
    EXPECT_EQ(game->CurrentScene(), "RoomMain");
}

TEST_F(GameControllerTest, CancellingStopsSongAndChatAndReturnsToTheMainRoom) {
    StartGame();
    game->ChangeRoom(GameController::GameBingo, false);
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    AudioManager::Instance()->Play(Clip("click", 5), 0);
    game->StartSong(Clip("song", 30));
    Frames(2);
    // Emptied so that the first entry belongs to the cancelling. The song is stopped before the
    // chat, which is why "stop 1" has to lead the list.
    ClearHeard();

    game->OnCancelActions();
    EXPECT_FALSE(VoiceSource()->isPlaying());
    const auto names = heardNames();
    EXPECT_EQ(names.front(), "stop 1");
    EXPECT_NE(std::find(names.begin(), names.end(), "stop 0"), names.end())
        << "the chat stops the effects too";
    EXPECT_TRUE(Logged("StopChat"));
    EXPECT_EQ(State(), PetState::Idle);
    EXPECT_EQ(game->CurrentScene(), "RoomMain");
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain");

    // The first cancelling has already logged StopChat, so the old lines must go before the second
    // one is checked.
    logLines.clear();
    game->OnCancelActions(false);
    EXPECT_TRUE(Logged("StopChat"));
    EXPECT_TRUE(game->SceneLoaded()) << "without resetRoom nothing loads";
}

TEST_F(GameControllerTest, TheBackKeyQuitsFromAnyRoom) {
    StartGame();
    game->ChangeRoom(GameController::RoomKitchen);
    // Half a second in, the kitchen is still settling behind the loading screen, so the press also
    // shows that a load does not hold the key back.
    Run(0.5);
    EXPECT_FALSE(Engine::Application::IsQuitting());
    PressEscape();
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(GameControllerTest, ANewControllerResetsTheAudioAndTheFirstOneStays) {
    StartGame();
    Trevam::Audio::GameAudioClip music;
    music.audio = Clip("theme", 30);
    music.channel = 2;
    auto* theme = AudioManager::Instance()->Play(&music);
    auto* line = AudioManager::Instance()->Play(Clip("line", 30), 1);
    Frames(1);

    auto* chat = ChatManager::Instance();
    ASSERT_NE(chat, nullptr);
    // The counts are taken before the second controller exists. A listener added twice would
    // handle every later chat twice, and the sum is the only trace of it here.
    const size_t startListeners = chat->onStartDialogue.Count();
    const size_t finishListeners = chat->onFinishDialogue.Count();
    const size_t scenesLoaded = scenes.size();

    auto* second = PlaceController();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(line->isPlaying()) << "creating a controller silences voice and effects";
    EXPECT_TRUE(theme->isPlaying()) << "but not a channel that ignores the pause";
    // The engine starts no component on its way out, but a second controller that is
    // started all the same must neither follow the chats a second time nor load a room.
    auto* secondController = second->GetComponent<GameController>();
    // The component is fetched before frames run, because by the end of them the second object is
    // gone.
    ASSERT_NE(secondController, nullptr);
    secondController->Start();
    Frames(2);
    EXPECT_FALSE(Engine::World::Instance().IsAlive(second));
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(chat->onStartDialogue.Count(), startListeners);
    EXPECT_EQ(chat->onFinishDialogue.Count(), finishListeners);
    EXPECT_EQ(scenes.size(), scenesLoaded);
    EXPECT_TRUE(game->SceneLoaded());
}

TEST_F(GameControllerTest, RegainingFocusAppliesTheDecayForTheTimeAway) {
    // Fixed before the game starts, so that whatever start-up reads from the wall clock agrees
    // with the times used below.
    Engine::WallClock::Set({Engine::LocalDateTime::TicksPerSecond * 1'800'000'000LL, 60});
    StartGame();
    auto* pets = PetManager::Instance();
    pets->statusSocial = 80;
    pets->SaveStatus();

    auto later = Engine::WallClock::Now();
    later.utcTicks += 3600 * Engine::LocalDateTime::TicksPerSecond;
    Engine::World::Instance().SetFocus(false);
    // The clock moves on an hour while no frame runs, so a change in the status can come only from
    // the time away. It is moved before the first check to show that the decay waits for the focus
    // to return.
    Engine::WallClock::Set(later);
    EXPECT_FLOAT_EQ(pets->statusSocial, 80) << "losing focus does nothing";
    Engine::World::Instance().SetFocus(true);
    // The rate is per second and is added with its own sign, so an hour away gives 80 + rate *
    // 3600. The tolerance covers float rounding.
    const auto rate = Trevam::Data::DataManager::Instance().Get<Trevam::Data::PetData>()->StatSocialDecayRate;
    EXPECT_NEAR(pets->statusSocial, 80 + rate * 3600, 0.05);
}

// ---- Songs and speaking ----------------------------------------------------------------

TEST_F(GameControllerTest, ASongMakesThePetDanceForItsLengthOnTheVoiceChannel) {
    StartGame();
    game->StartSong(Clip("song1", 3));
    EXPECT_TRUE(heard.empty()) << "the song starts on the next frame";
    EXPECT_EQ(State(), PetState::Idle);
    Frames(1);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 1 song1"}));
    EXPECT_EQ(State(), PetState::Dancing);
    EXPECT_TRUE(PetAnim(PetBehaviour::Anim_Dancing));

    const double started = heard[0].at;
    const double danced = RunUntil([] { return State() != PetState::Dancing; }, 5);
    // Measured from the frame that started the song, so the dance and the clip's three seconds
    // begin together and may differ by one frame at the end.
    EXPECT_NEAR(danced, 3.0, FrameSeconds);
    EXPECT_NEAR(Now() - started, 3.0, FrameSeconds);
    EXPECT_EQ(State(), PetState::Idle);
    EXPECT_FALSE(PetAnim(PetBehaviour::Anim_Dancing));
}

TEST_F(GameControllerTest, ANewSongReplacesThePlayingOneAFrameLater) {
    StartGame();
    auto first = Clip("song1", 3);
    game->StartSong(first);
    Frames(5);
    // A copy is kept because the next StartSong puts a new routine in this field, and the test
    // needs to see that the old one was ended.
    const auto firstRoutine = game->routineSong;
    game->StartSong(Clip("song2", 4));
    EXPECT_TRUE(firstRoutine.IsDone());
    EXPECT_EQ(VoiceSource()->clip, first) << "still the old song in this frame";
    Frames(1);
    EXPECT_EQ(VoiceSource()->clip->Name(), "song2");
    EXPECT_EQ(heardNames().back(), "play 1 song2");

    // The first song's end would have come after 3 s; the pet dances on to the second's end.
    Run(3.5);
    EXPECT_EQ(State(), PetState::Dancing);
    // That makes about 4.1 s since the second song began, just past its 4 s.
    Run(0.6);
    EXPECT_EQ(State(), PetState::Idle);
}

TEST_F(GameControllerTest, AChatStartedDuringASongEndsTheDanceForGood) {
    StartGame();
    game->StartSong(Clip("song1", 3));
    Frames(2);
    ASSERT_EQ(State(), PetState::Dancing);
    // A chat topic picked while the pet dances: what runs is stopped, then the new chat begins.
    ChatManager::Instance()->StopChat();
    EXPECT_FALSE(PetAnim(PetBehaviour::Anim_Dancing));
    EXPECT_FALSE(game->SongPlaying());
    PetManager::Instance()->SetCurrentState(PetState::Chating);
    // Longer than the 3 s song. A routine left running would wake in this time and set the pet to
    // Idle in the middle of the chat.
    Run(3.5);
    EXPECT_EQ(State(), PetState::Chating) << "the silenced song's end left the chat alone";
}

TEST_F(GameControllerTest, StoppingASongEndsTheDanceWhetherOrNotOneWasPlaying) {
    StartGame();
    game->StartSong(Clip("song1", 3));
    Frames(2);
    ASSERT_TRUE(VoiceSource()->isPlaying());
    game->StopSong();
    EXPECT_FALSE(VoiceSource()->isPlaying());
    EXPECT_TRUE(game->routineSong.IsDone());
    EXPECT_EQ(State(), PetState::Idle);
    EXPECT_FALSE(PetAnim(PetBehaviour::Anim_Dancing));

    // Now the pet dances with no song behind it. State and animator flag are set by hand, and
    // stopping must clear both without relying on a running routine.
    PetManager::Instance()->SetCurrentState(PetState::Dancing);
    PetBehaviour::Instance()->AnimDancing(true);
    ClearHeard();
    game->StopSong();
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"stop 1"}));
    EXPECT_EQ(State(), PetState::Idle);
    EXPECT_FALSE(PetAnim(PetBehaviour::Anim_Dancing));
}

TEST_F(GameControllerTest, ThePetMovesItsMouthWhileALineIsSpoken) {
    StartGame();
    ChatManager::Instance()->Speak(Clip("hello", 2), ChatManager::DialogueType::Default);
    EXPECT_TRUE(PetAnim(PetBehaviour::Anim_Speaking));
    const double spoke = RunUntil([] { return !PetAnim(PetBehaviour::Anim_Speaking); }, 5);
    // Two frames of tolerance, as both the end of the clip and the change of the animation can be
    // noticed a frame late.
    EXPECT_NEAR(spoke, 2.0, 2 * FrameSeconds);

    // A room without a pet: lines are spoken all the same.
    game->ChangeRoom(GameController::RoomKitchen);
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    ASSERT_EQ(PetBehaviour::Instance(), nullptr);
    ChatManager::Instance()->Speak(Clip("hello", 2), ChatManager::DialogueType::Default);
    Run(3);
    EXPECT_EQ(heardNames().back(), "play 1 hello");
}

// ---- Inactivity ------------------------------------------------------------------------

TEST_F(GameControllerTest, TheStandbyQuestionComesAtThreeMinutesOnlyWhenThePetIsFree) {
    struct Case {
        PetState state;
        bool asked;
    };
    const Case cases[] = {{PetState::Idle, true},    {PetState::Eating, true},   {PetState::Bathroom, true},
                          {PetState::Playing, true}, {PetState::Chating, false}, {PetState::Dancing, false}};
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // The touch starts the count again, so each case has its full three and five minutes
        // whatever the case before left behind.
        Touch();
        logLines.clear();
        ClearHeard();
        PetManager::Instance()->SetCurrentState(c.state);
        // The checks stand on both sides of the limit: 179.9 s is too early, and 0.2 s more gives
        // 180.1 s. Good night is tested the same way around 300 s.
        RunToInactive(179.9);
        EXPECT_FALSE(Logged("CallForStandbyCheck"));
        Run(0.2);
        EXPECT_TRUE(game->onStandby) << "marked whatever the pet does";
        EXPECT_EQ(Logged("CallForStandbyCheck"), c.asked);
        EXPECT_EQ(Played("play 1 standbyAlert").size(), c.asked ? 1u : 0u);

        // Good night comes at five minutes either way.
        PetManager::Instance()->SetCurrentState(c.state);
        RunToInactive(299.9);
        EXPECT_TRUE(Played("play 1 goodNight").empty());
        Run(0.2);
        EXPECT_EQ(Played("play 1 goodNight").size(), 1u);
        EXPECT_TRUE(Logged("Cancel Standby"));
        // From good night on the device may go to sleep by its own settings; until then the game
        // keeps the screen on.
        EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    }
}

TEST_F(GameControllerTest, WithoutAnAnswerTheQuestionAndGoodNightComeAgainAndAgain) {
    StartGame();
    // Start-up has already used some of the count, so the true beginning lies before this moment.
    // Subtracting the count gives it, and later times are measured from there.
    const double start = Now() - game->conStandby;
    Run(605 - (Now() - start));
    const auto questions = Played("play 1 standbyAlert");
    const auto nights = Played("play 1 goodNight");
    ASSERT_EQ(questions.size(), 2u);
    ASSERT_EQ(nights.size(), 2u);
    // Good night starts the count again at 300 s, so the second question comes at 300 + 180 = 480
    // s and the second good night at 300 + 300 = 600 s. The run of 605 s ends before a third
    // question.
    EXPECT_NEAR(questions[0] - start, 180, FrameSeconds);
    EXPECT_NEAR(nights[0] - start, 300, FrameSeconds);
    EXPECT_NEAR(questions[1] - start, 480, FrameSeconds);
    EXPECT_NEAR(nights[1] - start, 600, FrameSeconds);
}

TEST_F(GameControllerTest, ATouchStartsTheCountAgainAndKeepsTheScreenAwake) {
    StartGame();
    RunToInactive(200);
    ASSERT_TRUE(game->onStandby);
    Touch();
    EXPECT_FALSE(game->onStandby);
    // The touch itself takes frames, so the count may already have moved on a little.
    EXPECT_LE(game->conStandby, 2 * FrameSeconds);
    const double touched = Now();

    // The touch came at 200 s, so 250 s after it is 450 s on the old count, well past its good
    // night at 300 s.
    RunToInactive(250);
    EXPECT_TRUE(Played("play 1 goodNight").empty()) << "the old count would have slept by now";
    RunToInactive(301);
    ASSERT_EQ(Played("play 1 goodNight").size(), 1u);
    EXPECT_NEAR(Played("play 1 goodNight")[0] - touched, 300, 2 * FrameSeconds);
    ASSERT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    Touch();
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

TEST_F(GameControllerTest, AnsweringNoToTheStandbyQuestionKeepsTheMarchToSleep) {
    StartGame();
    const double start = Now() - game->conStandby;
    AnswerStandby("no");
    EXPECT_TRUE(game->onStandby);
    // A "no" does not touch the count: good night still comes 300 s after the original start, not
    // after the answer.
    Run(300.2 - (Now() - start));
    ASSERT_EQ(Played("play 1 goodNight").size(), 1u);
    EXPECT_NEAR(Played("play 1 goodNight")[0] - start, 300, FrameSeconds);
}

TEST_F(GameControllerTest, GoodNightClosesTheUnansweredStandbyQuestion) {
    StartGame();
    RunToInactive(180.1);
    ASSERT_GE(RunUntil([this] { return speech->IsListening(); }, 10), 0);
    ASSERT_TRUE(ChatManager::Instance()->standbyChecking);
    // Past five minutes the good-night line takes over, and the listening that the question had
    // opened must end with it.
    RunToInactive(300.1);
    ASSERT_EQ(Played("play 1 goodNight").size(), 1u);
    EXPECT_FALSE(speech->IsListening());
    // Nobody waits for its answer any more: nothing holds back the pet's hunger reminder, and
    // a later answer is not taken for it.
    EXPECT_FALSE(ChatManager::Instance()->standbyChecking);
}

TEST_F(GameControllerTest, AnsweringYesToTheStandbyQuestionStartsTheCountAgain) {
    StartGame();
    const double start = Now() - game->conStandby;
    const double answered = AnswerStandby("yes");
    EXPECT_FALSE(game->onStandby);
    ASSERT_EQ(LogTimes("Cancel Standby").size(), 1u);
    EXPECT_NEAR(LogTimes("Cancel Standby")[0], answered, 2 * FrameSeconds);
    // The "yes" came a little after 180 s, so at 300.2 s of the old count the new one has reached
    // about 120 s at most, far from good night.
    Run(300.2 - (Now() - start));
    EXPECT_TRUE(Played("play 1 goodNight").empty());
}
