/*
 * Controls one channel by collecting the sources from its own object afresh for each operation. No
 * list is cached, so a source added later takes part from the next call. Component order matters,
 * because it decides which idle source is picked first.
 */
#include "Scripts/Audio/AudioChannelController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

using Trevam::Audio::AudioChannelController;
ENGINE_COMPONENT(AudioChannelController, "AudioChannelController");

namespace Trevam::Audio {

std::vector<Engine::AudioSource*> AudioChannelController::Sources() const {
    std::vector<Engine::AudioSource*> sources;
    for (auto& component : gameObject()->Components())
        if (auto* source = dynamic_cast<Engine::AudioSource*>(component.get())) sources.push_back(source);
    return sources;
}

// Sets flags only and stops nothing; IsMute reads the channel's own flag, not the sources.
void AudioChannelController::SetMute(bool value) {
    mute = value;
    for (auto* source : Sources())
        source->mute = value;
}

void AudioChannelController::Stop() {
    for (auto* source : Sources())
        source->Stop();
}

std::vector<Engine::AudioSource*> AudioChannelController::GetPlayingSources() const {
    std::vector<Engine::AudioSource*> playing;
    for (auto* source : Sources())
        if (source->isPlaying()) playing.push_back(source);
    return playing;
}

Engine::AudioSource* AudioChannelController::GetUnusedOrOlderSource() const {
    Engine::AudioSource* oldest = nullptr;
    // Below zero, so that a playing source still at time 0 can be chosen.
    float furthest = -1;
    for (auto* source : Sources()) {
        if (!source->isPlaying()) return source;
        // Strictly further, so that of two sources equally far in the earlier one is taken.
        if (source->time() > furthest) {
            furthest = source->time();
            oldest = source;
        }
    }
    // This source is still playing, so starting another clip on it cuts its sound.
    return oldest;
}

} // namespace Trevam::Audio
