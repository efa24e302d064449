#pragma once

namespace Engine {

class AudioSource;
class SystemInstaller;

// The main thread's side of sound: at the start of every frame it moves every playing
// source on by the frame's delta, and at the end of the frame it hands the mixer a
// snapshot of what is playing (see AudioMixer).
class AudioSystem {
public:
    // The host installs the frame systems once at start-up (the first source does too).
    static void Install();
    // The listener back to not paused at full volume, and the mixer silent: for a host
    // that clears the World to start afresh.
    static void Reset();

private:
    friend class AudioSource;
    static SystemInstaller& Installer();
    static void Add(AudioSource* source);
    static void Remove(AudioSource* source);
    static void AdvanceAll();
    static void Publish();
};

} // namespace Engine
