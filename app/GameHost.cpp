#include "app/GameHost.h"

#include "app/EngineBridge.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"
#include "Scripts/LevelDebugTool.h"

#include <unistd.h>

namespace App {

GameHost::GameHost(const Options& options)
    : options(options), clock(options.fps) {
    contentRoot = options.content ? *options.content : FindContent();
    prefsPath = options.prefs ? *options.prefs : PrefsStore::DefaultPath();
    speech = std::make_shared<ScriptedSpeechBackend>();
    Engine::Random::Seed(options.seed);
}

GameHost::~GameHost() {
    if (running) Shutdown();
}

std::filesystem::path GameHost::FindContent() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto dir = exe.parent_path();
        for (auto candidate : {dir / "content", dir.parent_path() / "share" / "zandor" / "content"})
            if (std::filesystem::is_directory(candidate)) return candidate;
    }
#ifdef ZANDOR_SOURCE_CONTENT
    return ZANDOR_SOURCE_CONTENT;
#else
    return std::filesystem::current_path() / "content";
#endif
}

void GameHost::Boot() {
    Engine::World::Instance().Clear();
    // A clock set by the scenario runs on across a restart: the engine's time starts
    // again from zero, the child's calendar does not.
    const bool simulated = Engine::WallClock::IsSimulated();
    const Engine::LocalDateTime now = Engine::WallClock::Now();
    Engine::Time::Reset();
    if (simulated) Engine::WallClock::Set(now);
    Engine::SceneManager::Reset();
    Engine::Resources::SetRoot(contentRoot);
    EngineBridge::Install();
    EngineBridge::ResetForStart();
    PrefsStore::Open(prefsPath);
    SpeechService::SetInstance(speech);
    // --debug brings out the testers' tools: the level panel and the typed-speech box.
    Zandor::DebugTool::LevelDebugTool::SetAvailable(options.debug);
    Engine::Application::SetEditor(options.debug);
    running = true;
    if (!Engine::SceneManager::LoadScene(options.scene))
        Engine::Log::Error("The first scene \"" + options.scene + "\" could not be loaded");
}

void GameHost::Shutdown() {
    if (!running) return;
    Engine::World::Instance().NotifyQuit();
    Engine::World::Instance().Clear();
    EngineBridge::ResetForStart();
    PrefsStore::Close();
    running = false;
}

void GameHost::Restart() {
    Shutdown();
    Boot();
}

void GameHost::Frame() { clock.Step(); }

bool GameHost::QuitRequested() const { return EngineBridge::QuitRequested(); }

} // namespace App
