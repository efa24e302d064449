/*
 * Checks how sounds are given to channels and sources, and what happens when a clip or the
 * database is absent. A bare clip stops its channel and starts on the first source, while a record
 * takes a free source or the one furthest into its clip. The tests run engine frames to move
 * playback on, then compare the sources with the fixture's trace of plays and stops. The service
 * lives in the world, so a test that clears the world has to ask for the instance again.
 */
#include "SpineFixture.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Data/DataManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <filesystem>

using Trevam::Audio::AudioChannelController;
using Trevam::Audio::AudioData;
using Trevam::Audio::AudioManager;
using Trevam::Audio::GameAudioClip;

namespace {
// These numbers index the manager's channel list and must match its order. The trace uses them
// too: "play 1 line" is a start on Voice.
constexpr int Effects = 0;
constexpr int Voice = 1;
constexpr int Music = 2;

// Ten seconds outlasts the few frames these tests run, so a source falls silent because it was
// stopped, not because its clip ran out.
std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, float seconds = 10) {
    return Engine::AudioClip::CreateSilent(name, seconds, 8000);
}

GameAudioClip Record(const std::string& name, int channel, float pitch = 1, float volume = 1) {
    GameAudioClip record;
    record.audio = Clip(name);
    record.channel = channel;
    record.pitch = pitch;
    record.volume = volume;
    return record;
}

// The order matters: element 0 is the source the manager tries first. The channel has to exist, so
// the test without a database does not call this.
std::vector<Engine::AudioSource*> SourcesOf(int channel) {
    return AudioManager::Instance()
        ->channels[channel]
        ->gameObject()
        ->GetComponentsInChildren<Engine::AudioSource>();
}

struct AudioManagerTest : SpineTest {
    AudioManager* audio = nullptr;
    void SetUp() override {
        SpineTest::SetUp();
        audio = AudioManager::Instance();
    }
};
} // namespace

TEST_F(AudioManagerTest, FirstUseRegistersTheDatabaseAndBuildsOneHiddenChildPerChannel) {
    EXPECT_TRUE(Trevam::Data::DataManager::Instance().IsRegistered<AudioData>());
    ASSERT_EQ(audio->channelData.size(), 3u);
    ASSERT_EQ(audio->channels.size(), 3u);
    auto* root = audio->managerObject;
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "[Audio Manager]");
    EXPECT_TRUE(root->hideInHierarchy);
    EXPECT_TRUE(root->survivesSceneLoad());

    struct Expected {
        const char* name;
        size_t sources;
        bool loop;
        bool ignorePause;
    };
    // Listed by channel number, because the loop uses one index for both lists. The replay and
    // pause tests build on Music having a single source that ignores the pause.
    const Expected expected[] = {
        {"Effects", 2, false, false}, {"Voice", 2, false, false}, {"Music", 1, true, true}};
    for (int i = 0; i < 3; ++i) {
        auto* object = audio->channels[i]->gameObject();
        EXPECT_EQ(object->name, expected[i].name);
        EXPECT_TRUE(object->hideInHierarchy);
        EXPECT_EQ(object->transform()->parent(), root->transform());
        auto sources = SourcesOf(i);
        ASSERT_EQ(sources.size(), expected[i].sources) << object->name;
        for (auto* s : sources) {
            EXPECT_FALSE(s->playOnAwake);
            EXPECT_EQ(s->loop, expected[i].loop) << object->name;
            EXPECT_EQ(s->ignoreListenerPause, expected[i].ignorePause) << object->name;
        }
    }
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, ChannelsSurviveSceneLoadsAndAClearedWorldBuildsThemAfresh) {
    ASSERT_TRUE(Engine::SceneManager::LoadScene("RoomKitchen"));
    Frames(2);
    EXPECT_TRUE(Engine::World::Instance().IsAlive(audio->managerObject));
    EXPECT_NE(audio->Play(Clip("after-load"), Voice), nullptr);

    // Clearing the world takes the manager's object with it, so from here on the test uses the new
    // pointer and leaves the fixture's one alone.
    Engine::World::Instance().Clear();
    auto* rebuilt = AudioManager::Instance();
    ASSERT_NE(rebuilt->managerObject, nullptr);
    EXPECT_TRUE(Engine::World::Instance().IsAlive(rebuilt->managerObject));
    EXPECT_EQ(rebuilt->channels.size(), 3u);
    EXPECT_NE(rebuilt->Play(Clip("after-restart"), Voice), nullptr);
}

TEST_F(AudioManagerTest, AClipCutsOnlyItsOwnChannelAndStartsOnItsFirstSource) {
    auto* click = audio->Play(Clip("click"), Effects);
    auto* first = audio->Play(Clip("line1"), Voice);
    Frames(5);
    // With one source still free the new line goes to the first source all the same:
    // the channel was stopped before choosing.
    auto* second = audio->Play(Clip("line2"), Voice);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second, SourcesOf(Voice)[0]);
    EXPECT_EQ(second->clip->Name(), "line2");
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->time(), 0);
    EXPECT_FALSE(SourcesOf(Voice)[1]->isPlaying());
    EXPECT_TRUE(click->isPlaying()) << "a voice line must not cut the effects";

    // The trace hears each start; the cut belongs to the start, not a stop of its own.
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 0 click", "play 1 line1", "play 1 line2"}));
    // An explicit stop adds an entry of its own, unlike the cut made by a new clip.
    audio->Stop(Voice);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(click->isPlaying());
    EXPECT_EQ(heardNames().back(), "stop 1");
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothingAndLeavesTheChannelSounding) {
    auto* line = audio->Play(Clip("line"), Voice);
    // These calls must give up before the channel is touched. A bare clip normally stops its
    // channel first, so a later check would have cut the line that is sounding.
    EXPECT_EQ(audio->Play(std::shared_ptr<Engine::AudioClip>(), Voice), nullptr);
    GameAudioClip empty;
    empty.channel = Voice;
    EXPECT_EQ(audio->Play(&empty), nullptr);
    // A float as second argument is the pitch for this play, while a bool says whether to restart,
    // so the literal's type matters.
    EXPECT_EQ(audio->Play(&empty, 2.0f), nullptr);
    EXPECT_EQ(audio->Play(static_cast<const GameAudioClip*>(nullptr)), nullptr);
    EXPECT_TRUE(line->isPlaying());
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 1 line"}));
}

TEST_F(AudioManagerTest, RecordsLayerAndTakeTheSourceFurthestIntoItsClipWhenAllAreBusy) {
    auto sources = SourcesOf(Effects);
    auto a = Record("a", Effects), b = Record("b", Effects), c = Record("c", Effects);
    EXPECT_EQ(audio->Play(&a), sources[0]);
    Frames(4);
    EXPECT_EQ(audio->Play(&b), sources[1]) << "a free source is taken before a busy one";
    Frames(4);
    EXPECT_TRUE(sources[0]->isPlaying());
    // By now a is eight frames in and b four, so a's source gives way.
    EXPECT_EQ(audio->Play(&c), sources[0]) << "the source furthest into its clip is taken over";
    EXPECT_EQ(sources[0]->clip, c.audio);
    EXPECT_TRUE(sources[1]->isPlaying()) << "records never stop their channel";

    // On a tie the earlier source wins.
    audio->Stop(Effects);
    audio->Play(&a);
    audio->Play(&b);
    Frames(3);
    // Both started in the same frame. Without a true tie the next check would say nothing about
    // which source wins.
    ASSERT_EQ(sources[0]->time(), sources[1]->time());
    EXPECT_EQ(audio->GetUnusedOrOlderSource(Effects), sources[0]);
}

TEST_F(AudioManagerTest, ARecordPutsItsPitchAndVolumeOnTheSource) {
    auto record = Record("chime", Effects, 1.5f, 0.25f);
    auto* source = audio->Play(&record);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->pitch, 1.5f);
    EXPECT_EQ(source->volume, 0.25f);

    // The first chime is still sounding, so this one goes to the other source. The given pitch
    // replaces the record's: 0.5, not 1.5 times 0.5, which would be 0.75.
    auto* pitched = audio->Play(&record, 0.5f);
    ASSERT_NE(pitched, nullptr);
    EXPECT_EQ(pitched->pitch, 0.5f);
    EXPECT_EQ(record.pitch, 1.5f) << "the stored record keeps its pitch";
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 0 chime", "play 0 chime"}));
}

TEST_F(AudioManagerTest, ABareClipLeavesPitchAndVolumeAsTheSourceHasThem) {
    auto record = Record("chime", Voice, 1.5f, 0.25f);
    auto* source = audio->Play(&record);
    // The bare clip stops the channel and takes its first source, the one the record used, so 1.5
    // and 0.25 are still on it.
    auto* bare = audio->Play(Clip("bare"), Voice);
    ASSERT_EQ(bare, source);
    EXPECT_EQ(bare->pitch, 1.5f);
    EXPECT_EQ(bare->volume, 0.25f);
}

TEST_F(AudioManagerTest, WithoutRestartASourceHoldingTheClipIsLeftAsItIs) {
    auto music = Record("song", Music, 1, 0.5f);
    auto* source = audio->Play(&music);
    Frames(8);
    const float position = source->time();
    ASSERT_GT(position, 0);

    // Changing the volume tells a full early return from a play that skips the restart but still
    // applies the settings.
    music.volume = 1;
    EXPECT_EQ(audio->Play(&music, false), source);
    EXPECT_EQ(source->time(), position) << "not restarted";
    EXPECT_EQ(source->volume, 0.5f) << "settings not applied";

    // Also when it holds the clip without sounding: it is not started.
    audio->Stop(Music);
    // Stopping leaves the clip on the source, and holding the clip is what counts here, not
    // sounding. So the trace gains no second play.
    EXPECT_EQ(audio->Play(&music, false), source);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"play 2 song", "stop 2"}));

    EXPECT_EQ(audio->Play(&music, true), source);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, PauseHoldsAllButThePauseIgnoringChannelsAndResetSilencesTheRest) {
    auto music = Record("song", Music);
    auto* song = audio->Play(&music);
    auto* line = audio->Play(Clip("line"), Voice);
    auto* click = audio->Play(Clip("click"), Effects);
    Frames(4);

    // A pause sets the listener's flag and halves its volume, from 1 to 0.5. Sources that ignore
    // the flag keep advancing.
    audio->Pause();
    EXPECT_TRUE(Engine::AudioListener::pause());
    EXPECT_EQ(Engine::AudioListener::volume(), 0.5f);
    const float songAt = song->time(), lineAt = line->time();
    Frames(4);
    EXPECT_GT(song->time(), songAt) << "the music ignores the pause";
    EXPECT_EQ(line->time(), lineAt) << "the voice holds where it was";

    audio->Unpause();
    EXPECT_FALSE(Engine::AudioListener::pause());
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);

    audio->Pause();
    // The trace is emptied while paused, so what it holds afterwards are the stops made by the
    // reset itself.
    ClearHeard();
    audio->Reset();
    EXPECT_FALSE(Engine::AudioListener::pause());
    EXPECT_EQ(Engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(line->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(song->isPlaying()) << "a pause-ignoring channel is left alone";
    EXPECT_EQ(heardNames(), (std::vector<std::string>{"stop 0", "stop 1"}));
}

TEST_F(AudioManagerTest, MuteIsKeptPerChannelAndReachesEverySource) {
    audio->SetChannelMute(Voice, true);
    EXPECT_TRUE(audio->IsChannelMute(Voice));
    EXPECT_FALSE(audio->IsChannelMute(Effects));
    for (auto* s : SourcesOf(Voice))
        EXPECT_TRUE(s->mute);
    for (auto* s : SourcesOf(Effects))
        EXPECT_FALSE(s->mute);
    // Mute is a flag on the sources and does not refuse a play, so a line started now is already
    // running when the mute is lifted.
    auto* line = audio->Play(Clip("line"), Voice);
    EXPECT_TRUE(line->isPlaying()) << "a muted channel plays on, silently";
    audio->SetChannelMute(Voice, false);
    for (auto* s : SourcesOf(Voice))
        EXPECT_FALSE(s->mute);
}

TEST_F(AudioManagerTest, WithoutAnAudioDatabaseEverySoundIsSilentAndNothingBreaks) {
    // The service, the registered data and the cached resources have to go before the instance is
    // asked for again. Otherwise the database could still come from memory, and the missing file
    // would not be noticed.
    Engine::World::Instance().Clear();
    Trevam::Data::DataManager::Instance().Clear();
    Engine::Resources::ClearCache();
    std::filesystem::remove(root / "Config/audio.json");
    logLines.clear();

    auto* silent = AudioManager::Instance();
    EXPECT_TRUE(Logged("no audio database at \"Config/audio\""));
    EXPECT_TRUE(silent->channels.empty());
    EXPECT_EQ(silent->Play(Clip("line"), Voice), nullptr);
    silent->Stop(Voice);
    silent->Reset();
    EXPECT_TRUE(Logged("there is no audio channel 1"));
    EXPECT_TRUE(heard.empty());
}
