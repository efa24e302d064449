#include "FrameFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <functional>
#include <thread>
#include <vector>

using namespace Engine;

namespace {
constexpr int Rate = 22050;

struct AudioTest : FrameFixture {
    static std::shared_ptr<AudioClip> Silent(float seconds) {
        return AudioClip::CreateSilent("beep", seconds, Rate);
    }
    static std::shared_ptr<AudioClip> Ramp(int count) {
        std::vector<float> s(count);
        for (int i = 0; i < count; ++i)
            s[i] = (i % 200) / 400.0f - 0.25f;
        return AudioClip::FromSamples("ramp", std::move(s), Rate);
    }
    static AudioSource* Source(std::shared_ptr<AudioClip> clip, const char* name = "voice") {
        auto* s = GameObject::Create(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        return s;
    }
    // Runs work inside a frame's Update, as game code does, so that the frame's snapshot
    // shows its effect with no frame time added on top.
    static void InFrame(std::function<void()> work) {
        struct Worker : Component {
            std::function<void()> work;
            void Update() override {
                if (work) work();
                work = nullptr;
            }
        };
        auto* worker = GameObject::Create("worker")->AddComponent<Worker>();
        worker->work = std::move(work);
        Frames(1);
        GameObject::Destroy(worker->gameObject());
    }
    static void PlayInFrame(std::vector<AudioSource*> sources) {
        InFrame([sources] {
            for (auto* s : sources)
                s->Play();
        });
    }
    static std::vector<float> Mix(int frames, int rate = Rate, int channels = 1) {
        std::vector<float> out(static_cast<size_t>(frames) * channels, 7.0f);
        AudioMixer::Mix(out.data(), frames, rate, channels);
        return out;
    }
};

// A routine waiting as long as the clip, the way a line is waited for.
struct Speaker : Component {
    AudioSource* source = nullptr;
    bool playingWhenResumed = true;
    bool resumed = false;
    Routine Say() {
        source->Play();
        co_await WaitForSeconds(source->clip->Length());
        resumed = true;
        playingWhenResumed = source->isPlaying();
    }
};
} // namespace

TEST_F(AudioTest, PositionAndPlayingAreExactOnTheSimulatedClock) {
    auto* s = Source(Silent(1.0f));
    auto* speaker = s->gameObject()->AddComponent<Speaker>();
    speaker->source = s;
    speaker->StartCoroutine(speaker->Say());
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    Frames(15);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
    Frames(14);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(speaker->resumed);
    Frames(1);
    // The sound ends on the very frame a wait of its length resumes.
    EXPECT_TRUE(speaker->resumed);
    EXPECT_FALSE(speaker->playingWhenResumed);
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioTest, SoundStartedAtTheStartOfAFrameCountsFromThatFrame) {
    // Work handed to the main thread (a recogniser's result, say) runs before the frame's
    // sound step; a sound it starts has not played yet in that frame.
    auto* s = Source(Silent(1.0f));
    MainThread::Post([s] { s->Play(); });
    Frames(1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    Frames(15);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
}

TEST_F(AudioTest, PitchScalesHowLongTheClipLasts) {
    struct Case {
        float pitch;
        int lastFrame; // at 30 fps, a 1 s clip
    };
    for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}, Case{3, 10}}) {
        auto* s = Source(Silent(1.0f));
        s->pitch = c.pitch;
        s->Play();
        Frames(c.lastFrame - 1);
        EXPECT_TRUE(s->isPlaying()) << "pitch " << c.pitch;
        Frames(1);
        EXPECT_FALSE(s->isPlaying()) << "pitch " << c.pitch;
        GameObject::Destroy(s->gameObject());
    }
}

TEST_F(AudioTest, LoopingSourceWrapsAndPlaysOn) {
    auto* s = Source(Silent(1.0f));
    s->loop = true;
    s->Play();
    Frames(30);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0, 1e-6);
    Frames(15);
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceButThoseThatIgnoreIt) {
    auto* voice = Source(Silent(10), "voice");
    auto* song = Source(Silent(10), "song");
    song->ignoreListenerPause = true;
    voice->Play();
    song->Play();
    Frames(3);
    AudioListener::SetPause(true);
    Frames(30);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_NEAR(voice->time(), 0.1, 1e-6);
    EXPECT_NEAR(song->time(), 1.1, 1e-6);
    AudioListener::SetPause(false);
    Frames(3);
    EXPECT_NEAR(voice->time(), 0.2, 1e-6);
}

TEST_F(AudioTest, StopPauseAndPlayAgain) {
    auto* s = Source(Silent(2));
    s->Play();
    Frames(6);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    Frames(6);
    EXPECT_NEAR(s->time(), 0.2, 1e-6);
    s->UnPause();
    Frames(3);
    EXPECT_NEAR(s->time(), 0.3, 1e-6);
    s->Play(); // from the start again
    EXPECT_EQ(s->time(), 0);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    auto* s = Source(Silent(2));
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Logged("AudioSource on \"voice\": cannot play while disabled"));
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectComesAlive) {
    auto* o = GameObject::Create("jingle");
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = Silent(1);
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, MixerGivesTheClipsSamplesAtVolume) {
    auto clip = Ramp(1000);
    auto* s = Source(clip);
    s->volume = 0.5f;
    PlayInFrame({s});
    auto out = Mix(600);
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(out[i], clip->Samples()[i] * 0.5f) << i;
    // The next buffer carries on from there, not from the frame's position.
    out = Mix(400);
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(out[i], clip->Samples()[600 + i] * 0.5f) << i;
    // Past the end of a clip that does not loop: silence.
    out = Mix(10);
    EXPECT_EQ(out, std::vector<float>(10, 0.0f));
}

TEST_F(AudioTest, MixerAppliesPitchLoopMuteMasterVolumeAndPause) {
    auto clip = Ramp(8);
    const auto& in = clip->Samples();
    auto* s = Source(clip);
    s->pitch = 2;
    s->loop = true;
    PlayInFrame({s});
    // Pitch 2 at the clip's rate reads every other sample; the loop wraps; both channels.
    auto out = Mix(6, Rate, 2);
    const std::vector<float> expected{in[0], in[0], in[2], in[2], in[4], in[4],
                                      in[6], in[6], in[0], in[0], in[2], in[2]};
    EXPECT_EQ(out, expected);
    // Half the device rate of the clip: halfway points are interpolated.
    s->pitch = 1;
    PlayInFrame({s});
    // At twice the clip's rate every other output is halfway between two samples,
    // across the loop's seam too.
    out = Mix(18, Rate * 2);
    std::vector<float> halfway;
    for (int i = 0; i < 9; ++i) {
        const float a = in[i % 8], b = in[(i + 1) % 8];
        halfway.push_back(a);
        halfway.push_back(a + (b - a) * 0.5f);
    }
    EXPECT_EQ(out, halfway);

    AudioListener::SetVolume(0.25f);
    PlayInFrame({s});
    EXPECT_EQ(Mix(1)[0], in[0] * 0.25f);
    s->mute = true;
    Frames(1);
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
    s->mute = false;
    AudioListener::SetPause(true);
    Frames(1);
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
    s->ignoreListenerPause = true;
    Frames(1);
    EXPECT_NE(Mix(4), std::vector<float>(4, 0.0f));
    s->Stop();
    Frames(1);
    EXPECT_EQ(Mix(4), std::vector<float>(4, 0.0f));
}

TEST_F(AudioTest, MixerSumsSourcesAndClampsTheSum) {
    auto loud = AudioClip::FromSamples("loud", std::vector<float>(Rate, 0.8f), Rate);
    auto* a = Source(loud, "a");
    auto* b = Source(loud, "b");
    b->volume = 0.25f;
    PlayInFrame({a, b});
    EXPECT_FLOAT_EQ(Mix(1)[0], 1.0f);
    b->Stop();
    Frames(1);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.8f);
}

TEST_F(AudioTest, MixerFollowsSeeksAndLargeDriftButNotFrameJitter) {
    auto clip = Ramp(2 * Rate);
    const auto& in = clip->Samples();
    auto* s = Source(clip);
    PlayInFrame({s});
    Mix(10);
    // A few frames without a buffer: the voice carries on where it was.
    Frames(3);
    EXPECT_EQ(Mix(1)[0], in[10]);
    // A seek is followed at once.
    InFrame([s] { s->SetTime(0.5f); });
    EXPECT_EQ(Mix(1)[0], in[Rate / 2]);
    // Far behind the engine (no buffers for half a second): it jumps onto the engine's place.
    Frames(15);
    EXPECT_NEAR(Mix(1)[0], in[Rate], 1e-4);
}

TEST_F(AudioTest, MixerRunsOnItsOwnThreadWhileFramesPlayStopAndDestroySources) {
    std::atomic<bool> done{false};
    std::atomic<bool> outOfRange{false};
    std::thread device([&] {
        std::vector<float> out(512 * 2);
        while (!done) {
            AudioMixer::Mix(out.data(), 512, 48000, 2);
            for (float x : out)
                if (!(x >= -1 && x <= 1)) outOfRange = true;
        }
    });
    auto clip = Ramp(Rate / 10);
    std::vector<AudioSource*> live;
    for (int frame = 0; frame < 300; ++frame) {
        if (frame % 3 == 0) {
            auto* s = Source(clip, "s");
            s->loop = frame % 2 == 0;
            s->pitch = 0.5f + (frame % 5) * 0.4f;
            s->Play();
            live.push_back(s);
        }
        if (frame % 7 == 0 && !live.empty()) {
            GameObject::Destroy(live.front()->gameObject());
            live.erase(live.begin());
        }
        if (frame % 11 == 0 && !live.empty()) live.back()->Stop();
        AudioListener::SetPause(frame % 50 > 40);
        Frames(1);
    }
    done = true;
    device.join();
    EXPECT_FALSE(outOfRange);
}

namespace {

// A 16-bit mono WAV file of a square wave, removed with the object.
struct WaveFile {
    std::filesystem::path path;
    explicit WaveFile(int frames) {
        path = std::filesystem::temp_directory_path() / ("zandor-clip-" + std::to_string(::getpid()) + ".wav");
        std::ofstream out(path, std::ios::binary);
        const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + uint32_t(frames) * 2);
        out.write("WAVEfmt ", 8);
        u32(16), u16(1), u16(1), u32(Rate), u32(Rate * 2), u16(2), u16(16);
        out.write("data", 4);
        u32(uint32_t(frames) * 2);
        for (int i = 0; i < frames; ++i)
            u16(uint16_t(int16_t(i % 100 < 50 ? 8000 : -8000)));
    }
    // A mono 8-bit mu-law file of these bytes, as sox writes them.
    explicit WaveFile(const std::vector<uint8_t>& muLaw) {
        path = std::filesystem::temp_directory_path() / ("zandor-ulaw-" + std::to_string(::getpid()) + ".wav");
        std::ofstream out(path, std::ios::binary);
        const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        u32(36 + uint32_t(muLaw.size()));
        out.write("WAVEfmt ", 8);
        u32(16), u16(7), u16(1), u32(Rate), u32(Rate), u16(1), u16(8);
        out.write("data", 4);
        u32(uint32_t(muLaw.size()));
        out.write(reinterpret_cast<const char*>(muLaw.data()), std::streamsize(muLaw.size()));
    }
    ~WaveFile() { std::filesystem::remove(path); }
};

} // namespace

// Mu-law voices are half the size of 16-bit ones: each byte reads back as G.711 decodes it,
// both signs, both zeros and the loudest, and the clip's length counts one byte a sample.
TEST_F(AudioTest, AMuLawFileReadsAsItsSixteenBitSamples) {
    const std::vector<std::pair<uint8_t, int>> codes = {
        {0xFF, 0}, {0x7F, 0}, {0x80, 32124}, {0x00, -32124}, {0xF0, 120}, {0x9A, 10876}, {0x1A, -10876}};
    std::vector<uint8_t> bytes;
    for (const auto& [code, value] : codes)
        bytes.push_back(code);
    const WaveFile wave(bytes);
    auto clip = AudioClip::LoadResource(wave.path, "Audio/ulaw");
    EXPECT_FLOAT_EQ(clip->Length(), float(codes.size()) / Rate);
    const auto pcm = clip->Pcm();
    ASSERT_EQ(pcm->size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_FLOAT_EQ((*pcm)[i], codes[i].second / 32768.0f) << "code " << int(codes[i].first);
}

TEST_F(AudioTest, AFileClipsSamplesAreReadWhenPlayedAndGivenBackLongAfter) {
    const WaveFile wave(Rate); // one second
    auto clip = AudioClip::LoadResource(wave.path, "Audio/wave");
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f) << "its length is known before its samples are read";
    EXPECT_FALSE(clip->SamplesLoaded());
    auto* s = Source(clip);
    PlayInFrame({s});
    ASSERT_TRUE(clip->SamplesLoaded());
    EXPECT_NEAR(clip->Samples()[10], 8000 / 32768.0f, 1e-6);
    // The mixer holds what it plays, even once the clip has given its samples back.
    const auto held = clip->Pcm();
    const double idle = double(AudioClip::IdleNanos) / 1e9;
    auto other = Source(Silent(0.1f), "other");
    for (const auto& [after, loaded] : {std::pair{0.5 + idle / 2, true}, {idle + 2, false}}) {
        SCOPED_TRACE(after);
        const double from = Time::TimeSinceStartup();
        while (Time::TimeSinceStartup() - from < after - 0.5)
            Frames(30);
        PlayInFrame({other}); // any sound played looks for clips long unheard
        EXPECT_EQ(clip->SamplesLoaded(), loaded);
    }
    EXPECT_EQ(held->size(), size_t(Rate));
    // Played again, it is read again.
    PlayInFrame({s});
    EXPECT_TRUE(clip->SamplesLoaded());
    EXPECT_EQ(clip->Samples(), *held);
}
