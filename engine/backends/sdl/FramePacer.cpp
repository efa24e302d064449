/*
 * Turns the caller's clock readings into frame deltas and waits; BeginFrame moves the due time
 * that WaitNanos then measures against.
 */
#include "engine/backends/sdl/FramePacer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

FramePacer::FramePacer(int defaultFps) : defaultFrameNanos(0), frameNanos(0) {
    if (defaultFps < 1)
        throw std::invalid_argument("FramePacer: the default frame rate must be at least 1, not " +
                                    std::to_string(defaultFps));
    defaultFrameNanos = frameNanos = NanosPerFrame(defaultFps);
}

int64_t FramePacer::NanosPerFrame(int fps) { return (1'000'000'000LL + fps / 2) / fps; }

// The due time already set stands; the new rate takes effect at the next BeginFrame.
void FramePacer::SetTargetFrameRate(int fps) { frameNanos = fps > 0 ? NanosPerFrame(fps) : defaultFrameNanos; }

int64_t FramePacer::BeginFrame(int64_t now) {
    if (!started) {
        started = true;
        lastStart = now;
        due = now + frameNanos;
        return frameNanos;
    }
    const int64_t delta = std::clamp<int64_t>(now - lastStart, 0, frameNanos * MaxFramesPerDelta);
    lastStart = now;
    due += frameNanos;
    // With 20 ms frames, one due at 40 but begun at 45 leaves the next due at 60; begun at 65, it
    // moves the next to 85.
    if (due <= now) due = now + frameNanos;
    return delta;
}

int64_t FramePacer::WaitNanos(int64_t now) const { return started ? std::max<int64_t>(0, due - now) : 0; }

} // namespace Engine::Sdl
