#pragma once
#include <functional>

namespace Engine {

// Work handed over from other threads (the recogniser's decoder, the audio device) to
// run on the main thread, in the order posted, at the start of the next frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs everything posted so far; called by the frame loop.
    static void Drain();
    static bool HasPending();
};

} // namespace Engine
