#pragma once
#include "Scripts/Audio/AudioChannel.h"
#include "Scripts/Audio/AudioChannelController.h"
#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/GameAudioClip.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class GameObject;
} // namespace Engine

namespace Trevam::Audio {

// Every sound of the game goes through here: numbered channels of reusable sound sources,
// built once from the audio database and kept across every scene load.
class AudioManager {
public:
    // Built, with its hidden channel objects and the audio database registered, on first access.
    static AudioManager* Instance();

    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The audio database, fetched from the data registry on first read.
    std::shared_ptr<AudioData> Data();

    // Stops the channel, then plays the clip on it. A missing clip plays nothing and stops nothing.
    Engine::AudioSource* Play(std::shared_ptr<Engine::AudioClip> clip, int channelIndex);
    // Plays a clip record on its own channel with its own pitch and volume; null when the
    // record or its clip is missing.
    Engine::AudioSource* Play(const GameAudioClip* clip, bool restart = true);
    Engine::AudioSource* Play(const GameAudioClip* clip, float newPitch);

    void Stop(int channel);
    void SetChannelMute(int channel, bool mute);
    bool IsChannelMute(int channel) const;
    void Pause();
    void Unpause();
    // Silences every channel that does not ignore pause and lifts a pause.
    void Reset();
    Engine::AudioSource* GetUnusedOrOlderSource(int channel) const;

    std::vector<AudioChannel> channelData;
    std::vector<AudioChannelController*> channels; // same length and order as channelData
    Engine::GameObject* managerObject = nullptr;   // "[Audio Manager]"
    std::shared_ptr<AudioData> audioData;

    // Heard by whoever shows what the child hears (the headless trace): a clip began on a
    // channel (its name is the clip's), or a channel was told to stop.
    static inline Engine::Event<int, const std::string&> Played;
    static inline Engine::Event<int> Stopped;

    // Lives for the whole run; only a world cleared for a fresh start (which takes the
    // manager's objects with it) makes the next access build a new one.
    static inline AudioManager* instance = nullptr;

private:
    AudioManager();
    // The channel's controller, or null (with a warning) for a number the table lacks,
    // which only happens when the audio database is missing.
    AudioChannelController* Channel(int index) const;
    // Picks the source for a record, puts the record on it and plays it.
    Engine::AudioSource* PlayRecord(const GameAudioClip& clip, bool restart);
};

} // namespace Trevam::Audio
