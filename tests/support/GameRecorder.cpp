/*
 * Listens to the log, the audio manager, the animators and scene loading, and turns each event
 * into a line of text with its simulated time. Events are appended as they arrive, so each list is
 * in time order while the clock runs forward. The static queries then search such a list by prefix
 * and start time.
 */
#include "GameRecorder.h"

#include "Scripts/Audio/AudioManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneEvents.h"

#include <algorithm>

using Trevam::Audio::AudioManager;

namespace {
double Now() {
    return Engine::Time::TimeSinceStartup();
}
} // namespace

// The callbacks hold this object's address, which is why it cannot be copied and why the
// destructor must remove each one.
GameRecorder::GameRecorder() {
    logSink = Engine::Log::AddSink([this](Engine::LogLevel, const std::string& text) {
        logs.push_back({Now(), text});
    });
    playedToken = AudioManager::Played.Subscribe([this](int channel, const std::string& clip) {
        heard.push_back({Now(), "play " + std::to_string(channel) + " " + clip});
    });
    stoppedToken = AudioManager::Stopped.Subscribe([this](int channel) {
        heard.push_back({Now(), "stop " + std::to_string(channel)});
    });
    animToken = Engine::Animator::ParameterChanged.Subscribe(
        [this](Engine::Animator* a, const std::string& parameter, const std::string& value) {
            anims.push_back({Now(), a->name() + " " + parameter + " " + value});
        });
    sceneToken = Engine::SceneEvents::SceneLoaded.Subscribe([this](const std::string& name) {
        scenes.push_back({Now(), name});
    });
}

GameRecorder::~GameRecorder() {
    Engine::Log::RemoveSink(logSink);
    AudioManager::Played.Unsubscribe(playedToken);
    AudioManager::Stopped.Unsubscribe(stoppedToken);
    Engine::Animator::ParameterChanged.Unsubscribe(animToken);
    Engine::SceneEvents::SceneLoaded.Unsubscribe(sceneToken);
}

// Empties the lists but keeps the subscriptions, so recording goes on from here.
void GameRecorder::Clear() {
    heard.clear();
    anims.clear();
    logs.clear();
    scenes.clear();
}

// The result points into the list itself and is good only until that list grows or is cleared. The
// 1e-9 slack keeps a record whose time fell a rounding error short of `from`.
const GameRecorder::Record* GameRecorder::First(const std::vector<Record>& records, const std::string& prefix,
                                                double from) {
    for (auto& r : records)
        if (r.at >= from - 1e-9 && r.text.starts_with(prefix)) return &r;
    return nullptr;
}

// Filters as First does. The prefix "play 1" would also count "play 12 ...", so end it with a
// space to hold to one channel.
int GameRecorder::Count(const std::vector<Record>& records, const std::string& prefix, double from) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const Record& r) {
        return r.at >= from - 1e-9 && r.text.starts_with(prefix);
    }));
}

std::vector<std::string> GameRecorder::Texts(const std::vector<Record>& records) {
    std::vector<std::string> texts;
    for (const auto& r : records)
        texts.push_back(r.text);
    return texts;
}
