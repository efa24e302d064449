#pragma once
#include <string>

namespace Engine {

// The running application as game code sees it. Quitting is a request: the host reads
// it after the frame and shuts down in order.
class Application {
public:
    static void Quit();
    // Whether Quit has been called since the application started.
    static bool IsQuitting();
    static bool IsFocused();
    // Frames per second the host aims for; -1 leaves it to the host.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Running inside the content editor. There is no editor here; tests may pretend.
    static bool IsEditor();
    static void SetEditor(bool inEditor);
    static const std::string& PlatformName();

    // Host side: a fresh start of the application.
    static void Reset();
};

} // namespace Engine
