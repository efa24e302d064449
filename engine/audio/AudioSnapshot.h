#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// What the mixer needs to know of the sources, as the main thread saw them at the end of
// a frame. Immutable once published; the clips it holds are never changed after loading.
struct AudioSnapshot {
    struct Voice {
        uint64_t source = 0;     // which source this is, across snapshots
        uint64_t generation = 0; // changes when the source's position jumps (play, seek)
        std::shared_ptr<const AudioClip> clip;
        double position = 0; // seconds into the clip
        float pitch = 1;
        float gain = 1; // volume, 0 when muted
        bool loop = false;
        bool held = false; // the listener's pause holds it
    };
    std::vector<Voice> voices;
    float masterVolume = 1;
};

} // namespace Engine
