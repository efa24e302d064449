/*
 * Drives the registered sources from two world systems: FrameStart advances them, EndOfFrame
 * publishes those playing, so a snapshot includes what the frame's own code started or stopped.
 * The list holds plain pointers it does not own; they stay valid because each source adds itself
 * when built and removes itself when destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/tween/FrameClock.h"
#include "engine/tween/SystemInstaller.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
// Built on first use, so a source constructed during static initialisation still finds a list.
std::vector<AudioSource*>& All() {
    static std::vector<AudioSource*> all;
    return all;
}
} // namespace

SystemInstaller& AudioSystem::Installer() {
    static SystemInstaller installer([] {
        World::Instance().AddSystem(World::Phase::FrameStart, [] { AdvanceAll(); });
        World::Instance().AddSystem(World::Phase::EndOfFrame, [] { Publish(); });
    });
    return installer;
}

void AudioSystem::Install() {
    Installer().Install();
}

void AudioSystem::Reset() {
    AudioListener::Reset();
    AudioMixer::Publish(std::make_shared<AudioSnapshot>());
}

void AudioSystem::Add(AudioSource* source) {
    All().push_back(source);
    Installer().EnsureInstalled();
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase(All(), source);
}

void AudioSystem::AdvanceAll() {
    static FrameClock clock;
    // Read once before the loop, so every source moves by the same step.
    const double delta = clock.Delta();
    const bool paused = AudioListener::pause();
    for (auto* s : All())
        s->Advance(delta, paused);
}

void AudioSystem::Publish() {
    auto snapshot = std::make_shared<AudioSnapshot>();
    snapshot->masterVolume = AudioListener::volume();
    const bool paused = AudioListener::pause();
    for (auto* s : All()) {
        // Leaving a source out is what silences it in the mixer. One held by the listener still
        // has playing set, so it goes in, marked held.
        if (!s->playing || !s->clip) continue;
        AudioSnapshot::Voice v;
        v.source = s->id;
        v.generation = s->generation;
        v.clip = s->clip;
        v.position = s->position;
        v.pitch = s->pitch;
        v.gain = s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f);
        v.loop = s->loop;
        v.held = paused && !s->ignoreListenerPause;
        snapshot->voices.push_back(std::move(v));
    }
    AudioMixer::Publish(std::move(snapshot));
}

} // namespace Engine
