/*
 * Keeps quit, frame rate and editor settings in one shared state behind static methods, while
 * focus is asked of the World on each call.
 */
#include "engine/app/Application.h"

#include "engine/scene/World.h"

namespace Engine {

namespace {
struct ApplicationState {
    bool quitting = false;
    int targetFrameRate = -1;
    bool editor = false;
};
ApplicationState& S() {
    static ApplicationState s;
    return s;
}
} // namespace

void Application::Quit() { S().quitting = true; }
bool Application::IsQuitting() { return S().quitting; }
bool Application::IsFocused() { return World::Instance().HasFocus(); }
int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::IsEditor() { return S().editor; }
void Application::SetEditor(bool inEditor) { S().editor = inEditor; }

const std::string& Application::PlatformName() {
    static const std::string name = "LinuxPlayer";
    return name;
}

// Replacing the whole state withdraws a pending quit request too, and sets the frame rate back to
// -1.
void Application::Reset() { S() = ApplicationState{}; }

} // namespace Engine
