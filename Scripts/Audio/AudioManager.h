#pragma once
#include "Scripts/Audio/AudioChannel.h"
#include "Scripts/Audio/AudioChannelController.h"
#include "Scripts/Audio/AudioData.h"
#include "Scripts/Audio/GameAudioClip.h"

#include "engine/audio/AudioClip.h"

#include <memory>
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

    // Never destroyed: the manager lives for the whole run.
    static inline AudioManager* instance = nullptr;

private:
    AudioManager();
};

} // namespace Trevam::Audio
