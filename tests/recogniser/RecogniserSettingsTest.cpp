// The recogniser's content settings: the scales a voice may be heard through.
#include "platform/speech/RecogniserSettings.h"

#include "engine/json/ContentError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

RecogniserSettings Read(const std::string& text) {
    return RecogniserSettings::FromJson(Engine::JsonNode::ParseText(text, "Config/Recogniser.json"));
}

TEST(RecogniserSettingsTest, VoiceScalesAreReadAndBadOnesNamedWhereTheyAre) {
    const auto s = Read(R"({"voiceScales": [1, 0.8], "voiceScaleAnswers": 2})");
    EXPECT_EQ(s.voiceScales, (std::vector<double>{1, 0.8}));
    EXPECT_EQ(s.voiceScaleAnswers, 2);
    EXPECT_EQ(Read("{}").voiceScales, RecogniserSettings().voiceScales);

    const struct {
        const char* json;
        const char* where;
    } bad[] = {
        {R"({"voiceScales": 0.8})", "/voiceScales"},
        {R"({"voiceScales": []})", "/voiceScales"},
        {R"({"voiceScales": [1, 0.2]})", "/voiceScales/1"},
        {R"({"voiceScales": [1, "low"]})", "/voiceScales/1"},
        {R"({"voiceScaleAnswers": 1.5})", "/voiceScaleAnswers"},
        {R"({"voiceScaleAnswers": -1})", "/voiceScaleAnswers"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            Read(c.json);
            ADD_FAILURE() << "read without complaint";
        } catch (const Engine::ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.where));
            EXPECT_THAT(e.what(), testing::HasSubstr("Config/Recogniser.json"));
        }
    }
}

} // namespace
