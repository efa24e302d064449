#pragma once
#include <cstdint>

namespace Engine::Sdl {

// Paces the window's frames on the real clock and says how far each frame moves the world
// on. Times are nanoseconds of a steady clock that the caller reads, so the pacing can be
// checked without waiting.
//
// Frames are due on a fixed grid, one frame apart: a frame that starts a little late is
// followed by a shorter wait, so the rate holds on average. A frame that starts more than
// a whole frame late starts a new grid rather than rushing to catch up.
class FramePacer {
public:
    // The rate used while the game leaves the choice to the host.
    explicit FramePacer(int defaultFps);

    // The game's target rate; zero or less leaves it to the host (the default rate).
    void SetTargetFrameRate(int fps);
    int64_t FrameNanos() const { return frameNanos; }

    // A frame begins at `now`. Returns its delta for World::Frame: the time since the
    // previous frame began, at most MaxFramesPerDelta frames (after a debugger pause or a
    // machine that slept, the game takes a few frames' step, not a leap that empties the
    // pet's needs), never negative. The first frame lasts one frame.
    int64_t BeginFrame(int64_t now);
    // How long to wait from `now` until the next frame is due; zero when it is already due.
    int64_t WaitNanos(int64_t now) const;
    // The next frame begins as if it were the first (the game was booted afresh).
    void Restart() { started = false; }

    static constexpr int MaxFramesPerDelta = 3;

private:
    static int64_t NanosPerFrame(int fps);

    int64_t defaultFrameNanos;
    int64_t frameNanos;
    bool started = false;
    int64_t lastStart = 0;
    int64_t due = 0;
};

} // namespace Engine::Sdl
