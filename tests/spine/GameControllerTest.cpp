#include "SpineFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Managers/GameController.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SleepTimeout.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <functional>

using Trevam::Audio::AudioManager;
using Zandor::Managers::GameController;

namespace {
struct GameControllerTest : SpineTest {
    GameController* game = nullptr;

    // Splash, then the main scene, then the main room behind the loading screen, settled.
    void StartGame() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Splash"));
        RunUntil([] { return GameController::Instance() && GameController::Instance()->SceneLoaded(); }, 5);
        game = GameController::Instance();
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(game->SceneLoaded());
        ClearHeard();
    }
    // Runs frames until the condition holds; the time it took, or -1 when it never did.
    static double RunUntil(const std::function<bool()>& condition, double limit) {
        const double start = Now();
        while (Now() - start < limit) {
            if (condition()) return Now() - start;
            Frames(1);
        }
        return condition() ? Now() - start : -1;
    }
    bool LoadingShown() const { return game->loadingScreen->activeSelf(); }
    std::shared_ptr<Engine::AudioClip> Song(const std::string& name, double seconds) {
        return Engine::Resources::Load<Engine::AudioClip>(WriteClip(name, seconds));
    }
    static Engine::AudioSource* VoiceSource() {
        auto* channel = AudioManager::Instance()->channels[1];
        return channel->gameObject()->GetComponent<Engine::AudioSource>();
    }
};
} // namespace

TEST_F(GameControllerTest, StartUpGoesFromTheSplashThroughTheMainSceneToTheMainRoom) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Splash"));
    Frames(1);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 30);
    ASSERT_NE(GameController::Instance(), nullptr);
    game = GameController::Instance();
    EXPECT_EQ(game->CurrentScene(), "RoomMain") << "set when asked for, before the load ends";
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(game->SceneLoaded());
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);

    const double settled = RunUntil([this] { return game->SceneLoaded(); }, 5);
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[0].second, "Splash");
    EXPECT_EQ(scenes[1].second, "MainScene");
    EXPECT_EQ(scenes[2].second, "RoomMain");
    const double settleSeconds = Now() - scenes[2].first;
    EXPECT_GE(settleSeconds, 1.0);
    EXPECT_LT(settleSeconds, 1.0 + FrameSeconds + 1e-9);
    EXPECT_GT(settled, 0);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(game->gameObject()->survivesSceneLoad());
    EXPECT_TRUE(AudioManager::Instance()->managerObject != nullptr) << "the controller's creation builds the audio";
}

TEST_F(GameControllerTest, ARoomLoadsBehindTheLoadingScreenAndSettlesForASecond) {
    StartGame();
    game->ChangeRoom(GameController::RoomKitchen);
    EXPECT_EQ(game->CurrentScene(), "RoomKitchen");
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(game->SceneLoaded());
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"stop 1"})) << "a room change stops the song first";

    RunUntil([this] { return game->SceneLoaded(); }, 5);
    ASSERT_EQ(scenes.back().second, "RoomKitchen");
    EXPECT_NEAR(Now() - scenes.back().first, 1.0, FrameSeconds);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Engine::World::Instance().IsAlive(game->gameObject()));
}

TEST_F(GameControllerTest, AskingForTheRoomAlreadyOpenDoesNothing) {
    StartGame();
    const size_t loads = scenes.size();
    game->ChangeRoom(GameController::RoomMain, false);
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(game->SceneLoaded());
    Run(2);
    EXPECT_EQ(scenes.size(), loads);
    EXPECT_TRUE(heard.empty()) << "no cancel either";
}

TEST_F(GameControllerTest, ASecondRoomAskedForDuringALoadKeepsTheScreenUpUntilItHasSettled) {
    StartGame();
    game->ChangeRoom(GameController::RoomKitchen);
    Run(0.5);
    ASSERT_EQ(scenes.back().second, "RoomKitchen");
    game->ChangeRoom(GameController::RoomBathroom);
    EXPECT_EQ(game->CurrentScene(), "RoomBathroom");

    // The kitchen's settle second ends while the bathroom is still settling.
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
    game->ChangeRoom(GameController::GameCups);
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    EXPECT_TRUE(Logged("Scene 'Cups' couldn't be loaded"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain");
    EXPECT_EQ(game->CurrentScene(), "RoomMain");
}

TEST_F(GameControllerTest, CancellingReturnsToTheMainRoomAndStopsTheSong) {
    StartGame();
    game->ChangeRoom(GameController::GameBingo, false);
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    ClearHeard();
    game->OnCancelActions();
    EXPECT_EQ(heardNames().front(), "stop 1");
    EXPECT_EQ(game->CurrentScene(), "RoomMain");
    RunUntil([this] { return game->SceneLoaded(); }, 5);
    EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "RoomMain");

    ClearHeard();
    game->OnCancelActions(false);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"stop 1"}));
    EXPECT_TRUE(game->SceneLoaded()) << "without resetRoom nothing loads";
}

TEST_F(GameControllerTest, TheBackKeyQuitsFromAnyRoom) {
    StartGame();
    game->ChangeRoom(GameController::RoomKitchen);
    Run(0.5);
    EXPECT_FALSE(Engine::Application::IsQuitting());
    PressEscape();
    EXPECT_TRUE(Engine::Application::IsQuitting());
}

TEST_F(GameControllerTest, ASongPlaysOnTheVoiceChannelAFrameLaterForItsLength) {
    StartGame();
    auto song = Song("song1", 3);
    game->StartSong(song);
    EXPECT_TRUE(heard.empty()) << "the song starts on the next frame";
    Frames(1);
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 1 song1"}));
    const double started = heard[0].at;
    auto first = game->routineSong;
    RunUntil([&] { return first.IsDone(); }, 5);
    EXPECT_NEAR(Now() - started, 3.0, FrameSeconds);

    // A second song replaces the first one frame later, and the first routine ends there.
    game->StartSong(song);
    Frames(5);
    const auto firstRoutine = game->routineSong;
    game->StartSong(Song("song2", 3));
    EXPECT_TRUE(firstRoutine.IsDone());
    EXPECT_EQ(VoiceSource()->clip, song) << "still the old song in this frame";
    Frames(1);
    EXPECT_EQ(VoiceSource()->clip->Name(), "song2");
    EXPECT_EQ(heardNames().back(), "play 1 song2");
}

TEST_F(GameControllerTest, StoppingASongSilencesTheVoiceAndEndsItsRoutine) {
    StartGame();
    game->StartSong(Song("song1", 3));
    Frames(2);
    ASSERT_TRUE(VoiceSource()->isPlaying());
    game->StopSong();
    EXPECT_FALSE(VoiceSource()->isPlaying());
    EXPECT_TRUE(game->routineSong.IsDone());
    EXPECT_EQ(heardNames().back(), "stop 1");

    // With no song playing it is still safe, and still stops the channel.
    ClearHeard();
    game->StopSong();
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"stop 1"}));
}

TEST_F(GameControllerTest, ANewControllerResetsTheAudioAndTheFirstOneStays) {
    StartGame();
    Trevam::Audio::GameAudioClip music;
    music.audio = Song("theme", 30);
    music.channel = 2;
    auto* theme = AudioManager::Instance()->Play(&music);
    auto* line = AudioManager::Instance()->Play(Song("line", 30), 1);
    Frames(1);

    auto* second = PlaceController();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(line->isPlaying()) << "creating a controller silences voice and effects";
    EXPECT_TRUE(theme->isPlaying()) << "but not a channel that ignores the pause";
    Frames(2);
    EXPECT_FALSE(Engine::World::Instance().IsAlive(second));
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(scenes.back().second, "RoomMain") << "the second one loads no room";
    EXPECT_TRUE(game->SceneLoaded());
}

TEST_F(GameControllerTest, InactivityMarksStandbyAtThreeMinutesAndSleepsAtFive) {
    StartGame();
    const double start = Now() - game->conStandby;
    Run(179.5 - (Now() - start));
    EXPECT_FALSE(game->onStandby);
    Run(1);
    EXPECT_TRUE(game->onStandby);
    EXPECT_FALSE(Logged("Cancel Standby"));

    RunUntil([this] { return Logged("Cancel Standby"); }, 130);
    auto sleeps = LogTimes("Cancel Standby");
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_NEAR(sleeps[0] - start, 300, FrameSeconds);
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    EXPECT_FALSE(game->onStandby);

    // The counter starts again: standby three minutes on, sleep five.
    Run(181);
    EXPECT_TRUE(game->onStandby);
    Run(120);
    sleeps = LogTimes("Cancel Standby");
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_NEAR(sleeps[1] - sleeps[0], 300, FrameSeconds);
}

TEST_F(GameControllerTest, ATouchStartsTheCountAgainAndKeepsTheScreenAwake) {
    StartGame();
    Run(200);
    ASSERT_TRUE(game->onStandby);
    Touch();
    EXPECT_FALSE(game->onStandby);
    EXPECT_LE(game->conStandby, 2 * FrameSeconds);
    const double touched = Now();

    Run(310);
    ASSERT_EQ(LogTimes("Cancel Standby").size(), 1u);
    EXPECT_NEAR(LogTimes("Cancel Standby")[0] - touched, 300, 2 * FrameSeconds);
    ASSERT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::SystemSetting);
    Touch();
    EXPECT_EQ(Engine::Screen::GetSleepTimeout(), Engine::SleepTimeout::NeverSleep);
}
