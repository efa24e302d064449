#include "Scripts/Audio/AudioData.h"

#include "Scripts/Data/ContentReader.h"

#include <string>

namespace Trevam::Audio {

using Data::ContentReader;

void AudioData::Read(const Engine::JsonNode& root) {
    root.CheckKeys({"Channels",       "GameTheme",      "GameplayTheme",  "VictoryTheme",   "DefeatTheme",
                    "VOGoodJob",      "VOTryAgain",     "VONotReconized", "VOErrorYesOrNo", "VOStandbyAlert",
                    "VOStandbySleep", "VOStandbyYes",   "VOStandbyNo",    "VOHungry",       "VOBored",
                    "VONotBathroom",  "VONotHungry",    "VOLikeFood",     "VODislikeFood",  "SFXClick",
                    "SFXCorrect",     "SFXToiletFlush", "SFXChewing",     "SFXDailyReward", "SFXDailyQuest",
                    "SFXLevelUp",     "SFXSlidePlate",  "SFXPooping"});
    Channels = ContentReader::Values<AudioChannel>(root, "Channels");
    // Callers play effects on channel 0 and voice on channel 1 without asking whether they exist.
    if (Channels.size() < 2)
        root["Channels"].Fail("needs at least two channels: 0 for effects and 1 for voice");

    // Nothing checks a channel number when a sound is played, so a wrong one is caught here.
    const auto checkChannel = [this](const Engine::JsonNode& node, const GameAudioClip& clip) {
        if (clip.channel < 0 || clip.channel >= static_cast<int>(Channels.size()))
            node["channel"].Fail("channel " + std::to_string(clip.channel) +
                                 " is not in \"Channels\" (0 to " + std::to_string(Channels.size() - 1) +
                                 ")");
    };
    const auto one = [&](const char* key, GameAudioClip& into) {
        ContentReader::Nested(root, key, into);
        checkChannel(root[key], into);
    };
    // The callers pick one of the alternatives at random, which needs at least one.
    const auto several = [&](const char* key, std::vector<GameAudioClip>& into) {
        into = ContentReader::Values<GameAudioClip>(root, key, ContentReader::Count::AtLeastOne);
        const auto elements = root[key].Elements();
        for (size_t i = 0; i < into.size(); ++i)
            checkChannel(elements[i], into[i]);
    };

    one("GameTheme", GameTheme);
    one("GameplayTheme", GameplayTheme);
    one("VictoryTheme", VictoryTheme);
    one("DefeatTheme", DefeatTheme);
    one("VOGoodJob", VOGoodJob);
    one("VOTryAgain", VOTryAgain);
    several("VONotReconized", VONotReconized);
    several("VOErrorYesOrNo", VOErrorYesOrNo);
    several("VOStandbyAlert", VOStandbyAlert);
    several("VOStandbySleep", VOStandbySleep);
    one("VOStandbyYes", VOStandbyYes);
    one("VOStandbyNo", VOStandbyNo);
    several("VOHungry", VOHungry);
    one("VOBored", VOBored);
    one("VONotBathroom", VONotBathroom);
    several("VONotHungry", VONotHungry);
    several("VOLikeFood", VOLikeFood);
    several("VODislikeFood", VODislikeFood);
    one("SFXClick", SFXClick);
    one("SFXCorrect", SFXCorrect);
    one("SFXToiletFlush", SFXToiletFlush);
    one("SFXChewing", SFXChewing);
    one("SFXDailyReward", SFXDailyReward);
    one("SFXDailyQuest", SFXDailyQuest);
    one("SFXLevelUp", SFXLevelUp);
    one("SFXSlidePlate", SFXSlidePlate);
    one("SFXPooping", SFXPooping);
}

} // namespace Trevam::Audio
