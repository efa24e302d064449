/*
 * Plays the game in real time: Open brings up window, sound and game, Step handles input, advances
 * the world and draws, and Close takes everything down. The open flag ties them together, so Step
 * refuses to run without it and repeated Open or Close calls do nothing. Run alternates Step with
 * a sleep until Step returns false.
 */
#include "app/WindowHost.h"

#include "Scripts/Managers/GameController.h"

#include "engine/app/Application.h"
#include "engine/backends/sdl/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/TextInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

#include <chrono>
#include <thread>

namespace App {

WindowHost::WindowHost(const Options& options) : options(options), host(options), pacer(options.fps) {}

WindowHost::~WindowHost() { Close(); }

bool WindowHost::DisplayAvailable(std::string& why) { return Engine::Sdl::SdlWindow::DisplayAvailable(why); }

int64_t WindowHost::Now() {
    using namespace std::chrono;
    // The steady clock never runs backwards, even when the system time is changed.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

bool WindowHost::Open(std::string& error) {
    if (open) return true;
    // Failing here leaves open false, so the game is not booted and Close has nothing to undo.
    if (!window.Open("Zandor", options.fullscreen, error)) return false;
    sound.Open();
    host.Boot();
    // Booting puts the engine's screen back to its headless size.
    window.ApplyScreenSize();
    events.Reset();
    pacer.Restart();
    open = true;
    roomShown = false;
    return true;
}

bool WindowHost::Step() {
    if (!open) return false;
    if (!events.Pump()) {
        Close();
        return false;
    }
    pacer.SetTargetFrameRate(Engine::Application::TargetFrameRate());
    Engine::World::Instance().Frame(pacer.BeginFrame(Now()));
    // A quit requested during this frame ends the game before Draw, so that frame is not shown.
    if (host.QuitRequested()) {
        Close();
        return false;
    }
    window.SetTextInput(Engine::TextInput::Wanted());
    window.ApplySleepTimeout();
    window.Draw();
    if (!roomShown) ReportRoomShown();
    return true;
}

void WindowHost::ReportRoomShown() {
    // How long a child waits for the game to start is worth a line of its own; it is also
    // what tools watch for to know the game is up.
    auto* controller = Zandor::Managers::GameController::Instance();
    if (!controller || !controller->SceneLoaded() || Engine::SceneManager::GetActiveSceneName() != "RoomMain")
        return;
    roomShown = true;
    Engine::Log::Info(RoomShownLine);
}

void WindowHost::WaitForNextFrame() {
    // A frame that overran leaves nothing to wait for, and the next starts at once.
    const int64_t wait = pacer.WaitNanos(Now());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

int WindowHost::Run() {
    while (Step()) WaitForNextFrame();
    return 0;
}

void WindowHost::Close() {
    if (!open) return;
    // Cleared before the teardown, so the destructor's Close after a finished game returns at
    // once.
    open = false;
    host.Shutdown();
    sound.Close();
    window.Close();
    Engine::Sdl::SceneRenderer::Shutdown();
}

} // namespace App
