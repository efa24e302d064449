// The rooms' music on the music channel: looping from room to room, silenced by a minigame and
// back after it, and stepping back under the pet's voice and while it listens.
#include "GameWorld.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Behaviours/RoomMusic.h"
#include "Scripts/Managers/ChatManager.h"
#include "Scripts/Managers/GameController.h"

#include "Scripts/Pet/PetBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"

#include <functional>

using Trevam::Audio::AudioManager;
using Zandor::Behaviours::RoomMusic;
using Zandor::Managers::ChatManager;

namespace {

class RoomMusicTest : public GameWorld {
protected:
    // The source the music channel sounds on, or null when it is silent.
    static Engine::AudioSource* Music() {
        const auto playing = AudioManager::Instance()->channels[RoomMusic::MusicChannel]->GetPlayingSources();
        return playing.empty() ? nullptr : playing.front();
    }
    static std::shared_ptr<Engine::AudioClip> Clip(const std::string& path) {
        auto clip = Engine::Resources::Load<Engine::AudioClip>(path);
        EXPECT_NE(clip, nullptr) << path;
        return clip;
    }
};

constexpr float Full = 0.35f, Ducked = 0.08f;

TEST_F(RoomMusicTest, LoopsOnFromRoomToRoomStopsForAMinigameAndComesBackAfterIt) {
    Boot();
    auto* music = Music();
    ASSERT_NE(music, nullptr) << "the main room has music";
    EXPECT_EQ(music->clip->Name(), "RoomTheme");
    EXPECT_TRUE(music->loop);
    Run(music->clip->Length() + 1);
    EXPECT_EQ(Music(), music) << "it loops";

    const float at = music->time();
    Enter("RoomKitchen");
    EXPECT_EQ(Music(), music);
    EXPECT_GT(music->time(), at) << "the kitchen goes on with the same tune, not from its start";
    EXPECT_EQ(Count(heard, "play 2 "), 0);

    Controller().ChangeRoom("Bingo", false);
    ASSERT_TRUE(RunUntilScene("Bingo", 10));
    Run(0.5);
    EXPECT_EQ(Music(), nullptr) << "the minigame has its own sounds";

    Controller().ChangeRoom(Zandor::Managers::GameController::RoomMain, true);
    ASSERT_TRUE(RunUntilScene("RoomMain", 10));
    Run(0.5);
    ASSERT_NE(Music(), nullptr);
    EXPECT_EQ(Count(heard, "play 2 RoomTheme"), 1);
}

struct Cause {
    const char* what;
    std::function<void()> begin;
    std::function<void()> end; // may be empty: the cause ends by itself
    double lasts;              // seconds until it is over
};

TEST_F(RoomMusicTest, StepsBackWhileThePetTalksSingsOrListensAndComesBackAfter) {
    const auto line = Clip("Audio/Voice/Pet/VOStandbyYes");
    const auto song = Clip("Audio/Music/Songs/HelloSong");
    const Cause causes[] = {
        {"a line", [&] { ChatManager::Instance()->Speak(line, ChatManager::DialogueType::Default, nullptr); },
         nullptr, line->Length()},
        {"a song", [&] { AudioManager::Instance()->Play(song, RoomMusic::VoiceChannel); }, nullptr,
         song->Length()},
        {"listening", [] { PetBehaviour::Instance()->StartListening(); },
         [] { PetBehaviour::Instance()->StopListening(); }, 2},
    };
    for (const auto& c : causes) {
        SCOPED_TRACE(c.what);
        Boot();
        auto* music = Music();
        ASSERT_NE(music, nullptr);
        Run(1);
        EXPECT_FLOAT_EQ(music->volume, Full);
        c.begin();
        // A gentle step down, not a cut: within the fade it is on its way.
        Run(0.2);
        EXPECT_LT(music->volume, Full);
        EXPECT_GT(music->volume, Ducked);
        Run(0.3);
        EXPECT_FLOAT_EQ(music->volume, Ducked);
        Run(c.lasts - 0.6);
        EXPECT_FLOAT_EQ(music->volume, Ducked) << "still under it near its end";
        if (c.end) c.end();
        Run(0.6 + 0.5);
        EXPECT_FLOAT_EQ(music->volume, Full) << "back once it is over";
        TearDown();
        SetUp();
    }
}

} // namespace
