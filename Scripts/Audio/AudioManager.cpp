/*
 * Plays sounds on channels built from the audio database, where each channel is a hidden object
 * with a controller and its sources. Both ways of playing check the number through Channel, ask
 * the controller for a source, start it and raise Played. A bare clip first silences its channel,
 * while a clip record leaves the other sources sounding. Pausing works on the listener, and so on
 * all channels together.
 */
#include "Scripts/Audio/AudioManager.h"

#include "Scripts/Data/DataManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <string>

namespace Trevam::Audio {

namespace {
constexpr float PausedVolume = 0.5f;

Engine::GameObject* HiddenObject(const std::string& name, Engine::Transform* parent) {
    auto* object = Engine::GameObject::Create(name, parent);
    object->hideInHierarchy = true;
    return object;
}
} // namespace

AudioManager* AudioManager::Instance() {
    if (!instance) {
        // A static initialiser runs once, so the handler is subscribed a single time however often
        // the manager is rebuilt.
        static const bool forgetsClearedWorld = [] {
            // The cleared world has already destroyed the channel objects; a manager kept
            // past it would hand out dead sources.
            Engine::World::Cleared += [] {
                delete instance;
                instance = nullptr;
            };
            return true;
        }();
        (void)forgetsClearedWorld;
        // instance stays null until the constructor returns, so nothing called from there may use
        // Instance(), or it would start building another manager.
        instance = new AudioManager();
    }
    return instance;
}

AudioManager::AudioManager() {
    auto& registry = Trevam::Data::DataManager::Instance();
    // The type is registered before it is requested from the registry.
    registry.Register<AudioData>(AudioData::Path);
    audioData = registry.Get<AudioData>();
    if (!audioData)
        Engine::Log::Warning(std::string("AudioManager: no audio database at \"") + AudioData::Path +
                             "\"; nothing will sound");
    // Without a database both lists stay empty, and Channel then answers any number with a warning
    // and null.
    if (audioData) channelData = audioData->Channels;
    channels.resize(channelData.size());

    managerObject = HiddenObject("[Audio Manager]", nullptr);
    Engine::GameObject::DontDestroyOnLoad(managerObject);
    for (size_t i = 0; i < channelData.size(); ++i) {
        const AudioChannel& channel = channelData[i];
        auto* object = HiddenObject(channel.name, managerObject->transform());
        channels[i] = object->AddComponent<AudioChannelController>();
        for (int s = 0; s < channel.size; ++s) {
            auto* source = object->AddComponent<Engine::AudioSource>();
            source->playOnAwake = false;
            source->loop = channel.loop;
            source->ignoreListenerPause = channel.ignorePause;
        }
    }
}

// A later fetch fills this pointer only; the channels are built in the constructor and are not
// rebuilt here.
std::shared_ptr<AudioData> AudioManager::Data() {
    if (!audioData) audioData = Trevam::Data::DataManager::Instance().Get<AudioData>();
    return audioData;
}

AudioChannelController* AudioManager::Channel(int index) const {
    if (index >= 0 && index < static_cast<int>(channels.size())) return channels[index];
    Engine::Log::Warning("AudioManager: there is no audio channel " + std::to_string(index));
    return nullptr;
}

// Clip and channel are checked before anything is silenced. The cut goes through the controller
// and not through Stop(int), so listeners get Played without a Stopped before it.
Engine::AudioSource* AudioManager::Play(std::shared_ptr<Engine::AudioClip> clip, int channelIndex) {
    if (!clip) return nullptr;
    auto* channel = Channel(channelIndex);
    if (!channel) return nullptr;
    // The cut is part of playing: a new line or effect always replaces the one before it.
    channel->Stop();
    auto* source = channel->GetUnusedOrOlderSource();
    if (!source) return nullptr;
    source->clip = clip;
    source->Play();
    Played.Invoke(channelIndex, clip->Name());
    return source;
}

Engine::AudioSource* AudioManager::Play(const GameAudioClip* clip, bool restart) {
    if (!clip || !clip->audio) return nullptr;
    return PlayRecord(*clip, restart);
}

// The second argument's type selects the overload: 1.5f arrives here, while a plain 1.5 is
// ambiguous between float and bool.
Engine::AudioSource* AudioManager::Play(const GameAudioClip* clip, float newPitch) {
    if (!clip) return nullptr;
    // The pitch is changed on a local copy, so the caller's record keeps its own. The copy may die
    // on return, because PlayRecord puts its values on the source and keeps no reference to it.
    GameAudioClip pitched;
    pitched.Copy(*clip);
    pitched.pitch = newPitch;
    if (!pitched.audio) return nullptr;
    return PlayRecord(pitched, true);
}

// clip.audio must not be null, since its name is read for the event; both callers check it.
Engine::AudioSource* AudioManager::PlayRecord(const GameAudioClip& clip, bool restart) {
    auto* channel = Channel(clip.channel);
    if (!channel) return nullptr;
    // Nothing is stopped: a channel of several sources layers its sounds.
    auto* source = channel->GetUnusedOrOlderSource();
    if (!source) return nullptr;
    // Without restart, a chosen source that already holds this clip is returned untouched and no
    // Played is raised. The channel's other sources are not compared.
    if (!restart && source->clip == clip.audio) return source;
    clip.SetAudioSource(*source);
    source->Play();
    Played.Invoke(clip.channel, clip.audio->Name());
    return source;
}

// Stopped is raised even if the channel was silent, but not for an unknown number.
void AudioManager::Stop(int channel) {
    auto* controller = Channel(channel);
    if (!controller) return;
    controller->Stop();
    Stopped.Invoke(channel);
}

void AudioManager::SetChannelMute(int channel, bool mute) {
    if (auto* controller = Channel(channel)) controller->SetMute(mute);
}

// An unknown channel counts as not muted.
bool AudioManager::IsChannelMute(int channel) const {
    auto* controller = Channel(channel);
    return controller && controller->IsMute();
}

void AudioManager::Pause() {
    // Sources that ignore the listener's pause sound on through it by themselves, so
    // nothing is played again (which would send them back to their beginning).
    Engine::AudioListener::SetPause(true);
    Engine::AudioListener::SetVolume(PausedVolume);
}

// Sets full volume instead of restoring an earlier level, so any other listener volume is
// overwritten.
void AudioManager::Unpause() {
    Engine::AudioListener::SetPause(false);
    Engine::AudioListener::SetVolume(1);
}

// Goes through Stop, so listeners hear Stopped for each channel silenced. Unpause runs only when
// paused, which otherwise leaves the listener's volume as it is.
void AudioManager::Reset() {
    for (size_t i = 0; i < channelData.size(); ++i)
        if (!channelData[i].ignorePause) Stop(static_cast<int>(i));
    if (Engine::AudioListener::pause()) Unpause();
}

Engine::AudioSource* AudioManager::GetUnusedOrOlderSource(int channel) const {
    auto* controller = Channel(channel);
    return controller ? controller->GetUnusedOrOlderSource() : nullptr;
}

} // namespace Trevam::Audio
