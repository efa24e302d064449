// The recogniser's content settings: the scales a voice may be heard through, and the common
// words heard beside the answers.
#include "platform/speech/RecogniserSettings.h"

#include "engine/json/ContentError.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The text is parsed under the settings file's own name, which is how the refusals tested below
// come to have that name in their messages.
RecogniserSettings Read(const std::string& text) {
    return RecogniserSettings::FromJson(Engine::JsonNode::ParseText(text, "Config/Recogniser.json"));
}

TEST(RecogniserSettingsTest, VoiceScalesAreReadAndBadOnesNamedWhereTheyAre) {
    const auto s = Read(R"({"voiceScales": [1, 0.8], "voiceScaleAnswers": 2})");
    EXPECT_EQ(s.voiceScales, (std::vector<double>{1, 0.8}));
    EXPECT_EQ(s.voiceScaleAnswers, 2);
    // An absent key keeps the default. Comparing with a default-constructed object, not with
    // numbers, lets the default change without touching this test.
    EXPECT_EQ(Read("{}").voiceScales, RecogniserSettings().voiceScales);
    EXPECT_EQ(Read(R"({"leadIns": ["it's", "that is"]})").leadIns,
              (std::vector<std::string>{"it's", "that is"}));
    // An empty list is a valid choice here, unlike for voiceScales, whose empty list is refused in
    // the table below.
    EXPECT_TRUE(Read(R"({"leadIns": []})").leadIns.empty());

    // Each row breaks one rule, and `where` is the path of the offending value, with list
    // positions counted from 0: in [1, 0.2] the 1 is accepted, so the error points at
    // /voiceScales/1. A value of the wrong kind as a whole is named by its key alone.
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
        {R"({"rivalShare": 1.5})", "/rivalShare"},
        {R"({"rivalWeight": 0})", "/rivalWeight"},
        {R"({"rivalBar": "high"})", "/rivalBar"},
        {R"({"noisyRivalBar": 1e9})", "/noisyRivalBar"},
        {R"({"noisyAcceptMargin": "strict"})", "/noisyAcceptMargin"},
        {R"({"ownFramesWeight": -0.5})", "/ownFramesWeight"},
        {R"({"rivalWords": 3})", "/rivalWords"},
        {R"({"leadIns": "it's"})", "/leadIns"},
        {R"({"leadIns": ["It's"]})", "/leadIns/0"},
        {R"({"leadIns": ["it's", "that  is"]})", "/leadIns/1"},
        {R"({"leadIns": ["it's", "that is "]})", "/leadIns/1"},
        {R"({"leadIns": [3]})", "/leadIns/0"},
        {R"({"leadInWeight": 2})", "/leadInWeight"},
        {R"({"leadInBar": "high"})", "/leadInBar"},
        {R"({"rivalWords": "../../etc/words.txt"})", "/rivalWords"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        try {
            Read(c.json);
            // Reached only if Read did not throw. The failure is not fatal, so the remaining rows
            // are still tried.
            ADD_FAILURE() << "read without complaint";
        } catch (const Engine::ContentError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.where));
            EXPECT_THAT(e.what(), testing::HasSubstr("Config/Recogniser.json"));
        }
    }
}

// The word list is read from the content pack the settings come from; one the settings name
// must be there.
TEST(RecogniserSettingsTest, RivalWordsAreReadFromThePackAndAMissingNamedListIsRefused) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's directory.
    const fs::path root = fs::temp_directory_path() / ("zandor-rivals-" + std::to_string(::getpid()));
    fs::create_directories(root / "Config");
    fs::create_directories(root / "Speech");
    // The stream is a temporary, closed when the statement ends, so the text is on file before
    // LoadResource reads it. Opening it also empties the file, so each later write replaces the
    // settings.
    const auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    // The space after "nose" and the blank line must both vanish, leaving three words.
    write(root / "Speech" / "Words.txt", "the\nnose \n\nsnow\n");
    const auto settingsFile = root / "Config" / "Recogniser.json";

    write(settingsFile, "{}");
    EXPECT_EQ(RecogniserSettings::LoadResource(settingsFile, RecogniserSettings::Path)->rivalWords,
              (std::vector<std::string>{"the", "nose", "snow"}));

    write(settingsFile, R"({"rivalWords": "Speech/Other.txt"})");
    try {
        RecogniserSettings::LoadResource(settingsFile, RecogniserSettings::Path);
        ADD_FAILURE() << "a missing list was taken";
    } catch (const Engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("/rivalWords"));
    }

    // The default list missing (a build without the language model) leaves the rivals out.
    fs::remove(root / "Speech" / "Words.txt");
    // Needed again: the file still names Speech/Other.txt, and a named list that is missing is
    // refused, not left out.
    write(settingsFile, "{}");
    EXPECT_TRUE(RecogniserSettings::LoadResource(settingsFile, RecogniserSettings::Path)->rivalWords.empty());
    fs::remove_all(root);
}

} // namespace
