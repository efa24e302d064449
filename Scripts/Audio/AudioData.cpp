#include "Scripts/Audio/AudioData.h"

#include <string>

namespace Trevam::Audio {

void AudioData::Fields(Engine::FieldVisitor& v) {
    v.Required("Channels", Channels);
    // A list holds alternative recordings of one line; the callers pick one at random, which needs one.
    v.Required("GameTheme", GameTheme);
    v.Required("GameplayTheme", GameplayTheme);
    v.Required("VictoryTheme", VictoryTheme);
    v.Required("DefeatTheme", DefeatTheme);
    v.Required("VOGoodJob", VOGoodJob);
    v.Required("VOTryAgain", VOTryAgain);
    v.AtLeastOne("VONotReconized", VONotReconized);
    v.AtLeastOne("VOErrorYesOrNo", VOErrorYesOrNo);
    v.AtLeastOne("VOStandbyAlert", VOStandbyAlert);
    v.AtLeastOne("VOStandbySleep", VOStandbySleep);
    v.Required("VOStandbyYes", VOStandbyYes);
    v.Required("VOStandbyNo", VOStandbyNo);
    v.AtLeastOne("VOHungry", VOHungry);
    v.Required("VOBored", VOBored);
    v.Required("VONotBathroom", VONotBathroom);
    v.AtLeastOne("VONotHungry", VONotHungry);
    v.AtLeastOne("VOLikeFood", VOLikeFood);
    v.AtLeastOne("VODislikeFood", VODislikeFood);
    v.Required("SFXClick", SFXClick);
    v.Required("SFXCorrect", SFXCorrect);
    v.Required("SFXToiletFlush", SFXToiletFlush);
    v.Required("SFXChewing", SFXChewing);
    v.Required("SFXDailyReward", SFXDailyReward);
    v.Required("SFXDailyQuest", SFXDailyQuest);
    v.Required("SFXLevelUp", SFXLevelUp);
    v.Required("SFXSlidePlate", SFXSlidePlate);
    v.Required("SFXPooping", SFXPooping);
}

void AudioData::Check(const Engine::JsonNode& root) const {
    // Callers play effects on channel 0 and voice on channel 1 without asking whether they exist.
    if (Channels.size() < 2)
        root["Channels"].Fail("needs at least two channels: 0 for effects and 1 for voice");
    // Nothing checks a channel number when a sound is played, so a wrong one is caught here,
    // on every clip of the file: each member but the channel table is a clip or a list of them.
    const auto checkChannel = [this](const Engine::JsonNode& clip) {
        const int channel = clip.Get<int>("channel", 0);
        if (channel < 0 || channel >= static_cast<int>(Channels.size()))
            clip["channel"].Fail("channel " + std::to_string(channel) + " is not in \"Channels\" (0 to " +
                                 std::to_string(Channels.size() - 1) + ")");
    };
    for (const auto& [key, member] : root.Members()) {
        if (key == "Channels") continue;
        if (member.IsArray())
            for (const auto& clip : member.Elements()) checkChannel(clip);
        else
            checkChannel(member);
    }
}

} // namespace Trevam::Audio
