#include "app/GameHost.h"

#include "app/EngineBridge.h"
#include "app/ExpectedPhrases.h"
#include "engine/backends/sdl/SdlMicrophone.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/json/ContentError.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/speech/CaptureDeviceInput.h"
#include "platform/speech/ClockedAudioInput.h"
#include "platform/speech/PocketSphinxBackend.h"
#include "platform/speech/RecogniserSettings.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/SpeechService.h"
#include "Scripts/Behaviours/UI/ListeningEar.h"
#include "Scripts/LevelDebugTool.h"

#include <unistd.h>

namespace App {

GameHost::GameHost(const Options& options, Hearing hearing)
    : options(options), clock(options.fps) {
    contentRoot = options.content ? *options.content : FindContent();
    prefsPath = options.prefs ? *options.prefs : PrefsStore::DefaultPath();
    speech = std::make_shared<ScriptedSpeechBackend>();
    // A device with no recogniser at all: nothing is ever heard, and the child taps.
    if (options.speech == "none") speech->SetEngineAvailable(false);
    if (options.speech == "pocketsphinx" || (options.speech == "auto" && hearing == Hearing::Microphone))
        MakeRecogniser(hearing);
    Engine::Random::Seed(options.seed);
}

void GameHost::MakeRecogniser(Hearing hearing) {
    RecogniserSettings settings;
    const auto tuned = contentRoot / (std::string(RecogniserSettings::Path) + RecogniserSettings::ResourceExtension);
    if (std::filesystem::is_regular_file(tuned)) {
        try {
            settings = *RecogniserSettings::LoadResource(tuned, RecogniserSettings::Path);
        } catch (const Engine::ContentError& e) {
            Engine::Log::Error(std::string(e.what()) + "; the recogniser keeps its built-in settings");
        }
    }
    std::unique_ptr<AudioInput> input;
    if (hearing == Hearing::Scenario) {
        auto clocked = std::make_unique<ClockedAudioInput>();
        scenarioAudio = clocked.get();
        input = std::move(clocked);
    } else {
        microphone = std::make_unique<Engine::Sdl::SdlMicrophone>();
        auto* mic = microphone.get();
        CaptureDeviceInput::Device device;
        device.present = [mic](std::string& why) { return mic->Present(why); };
        device.open = [mic](CaptureDeviceInput::Deliver deliver, std::string& error) {
            return mic->Open(std::move(deliver), error);
        };
        device.close = [mic] { mic->Close(); };
        device.running = [mic] { return mic->Running(); };
        auto capture = std::make_unique<CaptureDeviceInput>(std::move(device));
        // The ear that shows the pet listening grows with the voice it hears.
        Zandor::UI::Elements::ListeningEar::SetLevelSource([level = capture.get()] { return level->Level(); });
        input = std::move(capture);
    }
    recogniser = std::make_shared<PocketSphinxBackend>(std::move(input), settings);
    recogniser->SetPhraseSource(&ExpectedPhrases::Now);
}

GameHost::~GameHost() {
    if (running) Shutdown();
    if (microphone) Zandor::UI::Elements::ListeningEar::SetLevelSource({});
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
    if (recogniser) SpeechService::SetInstance(recogniser);
    else SpeechService::SetInstance(speech);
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
    // The game is gone; the microphone must not stay open for it.
    if (recogniser) recogniser->StopListeningIfActive();
    EngineBridge::ResetForStart();
    PrefsStore::Close();
    running = false;
}

void GameHost::Restart() {
    Shutdown();
    Boot();
}

void GameHost::Frame() {
    clock.Step();
    if (!scenarioAudio) return;
    // The frame's sound is decoded before the next frame begins, so that what it brings is
    // delivered at the same frame in every run, however fast the machine.
    scenarioAudio->Advance(clock.FrameNanos());
    if (!recogniser->WaitUntilIdle())
        Engine::Log::Warning("GameHost: the recogniser has not kept up with the scenario's sound");
}

bool GameHost::QuitRequested() const { return EngineBridge::QuitRequested(); }

} // namespace App
