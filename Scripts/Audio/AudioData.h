#pragma once
#include "Scripts/Audio/AudioChannel.h"
#include "Scripts/Audio/GameAudioClip.h"
#include "Scripts/Data/ContentDatabase.h"

#include "engine/json/JsonNode.h"
#include "engine/scene/FieldVisitor.h"

#include <vector>

namespace Trevam::Audio {

// The channel table and the standard voice lines and effects. Where a field holds several
// clips they are alternative recordings of one line, and the caller picks one.
class AudioData : public Data::ContentDatabase<AudioData> {
public:
    static constexpr const char* TypeName = "AudioData";
    static constexpr const char* Path = "Config/audio";

    std::vector<AudioChannel> Channels; // channel 0 carries effects, channel 1 voice
    GameAudioClip GameTheme;
    GameAudioClip GameplayTheme;
    GameAudioClip VictoryTheme;
    GameAudioClip DefeatTheme;
    GameAudioClip VOGoodJob;
    GameAudioClip VOTryAgain;
    std::vector<GameAudioClip> VONotReconized;
    std::vector<GameAudioClip> VOErrorYesOrNo;
    std::vector<GameAudioClip> VOStandbyAlert;
    std::vector<GameAudioClip> VOStandbySleep;
    GameAudioClip VOStandbyYes;
    GameAudioClip VOStandbyNo;
    std::vector<GameAudioClip> VOHungry;
    GameAudioClip VOBored;
    GameAudioClip VONotBathroom;
    std::vector<GameAudioClip> VONotHungry;
    std::vector<GameAudioClip> VOLikeFood;
    std::vector<GameAudioClip> VODislikeFood;
    GameAudioClip SFXClick;
    GameAudioClip SFXCorrect;
    GameAudioClip SFXToiletFlush;
    GameAudioClip SFXChewing;
    GameAudioClip SFXDailyReward;
    GameAudioClip SFXDailyQuest;
    GameAudioClip SFXLevelUp;
    GameAudioClip SFXSlidePlate;
    GameAudioClip SFXPooping;

    void Fields(Engine::FieldVisitor& v);
    void Check(const Engine::JsonNode& root) const;
};

} // namespace Trevam::Audio
