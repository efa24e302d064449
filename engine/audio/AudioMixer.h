#pragma once
#include "engine/audio/AudioSnapshot.h"

#include <memory>

namespace Engine {

// Mixes the playing sources for the sound device.
//
// Threads. The main thread owns the sources and their positions (AudioSystem moves them
// on the engine clock). At the end of every frame it publishes an immutable AudioSnapshot
// of the playing sources and the listener; publishing swaps one pointer under a mutex,
// held only for that swap. The device's callback calls Mix on the audio thread, which
// picks up the newest snapshot and never reads a component. The mixer keeps its own
// voices, one per playing source, because it runs between frames:
//   - a source new to the mixer, or one whose generation changed (played again, seeked),
//     starts at the snapshot's position;
//   - otherwise the voice runs on at its own pace, so the sound stays smooth between
//     frames; only if it has drifted more than ResyncSeconds from the engine's position
//     (the main thread stalled, or frames were clamped) does it jump back onto it;
//   - a source missing from the snapshot (stopped, paused, ended, destroyed) goes silent;
//     one held by the listener's pause stays where it is and sounds again when released.
// The last snapshot may be released on the audio thread; snapshots and the clips they
// hold are never changed once published, so nothing else is shared.
//
// Sound. Each voice reads its clip at clip rate × pitch / device rate with linear
// interpolation, times its gain (volume, or 0 when muted) and the master volume; the sum
// is clamped to [-1, 1]. At pitch 1 and a matching rate the output is the clip's samples
// exactly.
//
// Linear interpolation rather than libsamplerate: every voice starts, stops and changes
// pitch at any sample, which a sinc converter handles only with per-voice state that
// must be set up and flushed on the audio thread; the clips are voice lines and effects
// at 22050 Hz, where linear interpolation sounds right, and it costs a few operations a
// sample.
class AudioMixer {
public:
    // Main thread.
    static void Publish(std::shared_ptr<const AudioSnapshot> snapshot);
    // Audio thread: fills `frames` frames of `channels` interleaved floats (every channel
    // gets the same mono mix).
    static void Mix(float* out, int frames, int sampleRate, int channels = 1);

    static constexpr double ResyncSeconds = 0.25;
};

} // namespace Engine
