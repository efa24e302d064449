// The fun menu played through the game's own executable: the pet says each game's name as its
// button is pressed, and nothing the game says cuts the name off.
#include "ScenarioTrace.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr double Frame = 1.0 / 30 + 1e-3; // the runner's frames

double LengthOf(const std::string& resourcePath) {
    const auto file = std::filesystem::path(ZANDOR_CONTENT_DIR) / (resourcePath + ".wav");
    auto clip = Engine::AudioClip::LoadResource(file, resourcePath);
    EXPECT_NE(clip, nullptr) << file;
    return clip ? clip->Length() : 0;
}

TEST(FunMenuScenario, EachGameIsNamedAsItsButtonIsPressed) {
    const ScenarioTrace t("hud/fun-menu.scn");
    ASSERT_EQ(t.exitCode, 0);
    struct Case {
        const char* name;  // the clip of the game's name
        const char* start; // what begins the game: its scene, or the spoken game's log line
    };
    const Case cases[] = {
        {"bingo", "scene Bingo"},
        {"match", "scene Match"},
        {"memory", "scene Memory"},
        {"find", "scene Find"},
        {"cups", "scene Cups"},
        {"guess", "log StartMinigameGuess"},
        {"quiz", "log StartMinigameQuiz"},
    };
    size_t from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t named = t.Find(std::string("play 1 ") + c.name, from);
        // Said at the press of the button, whose click it follows in the same frame.
        EXPECT_EQ(t.EventOf(t.FindLast("play 0 ", named)), "play 0 click");
        EXPECT_NEAR(t.TimeOf(t.FindLast("play 0 ", named)), t.TimeOf(named), 1e-6);
        const size_t started = t.Find(c.start, named);
        const size_t next = t.Find("play 1 ", named + 1);
        EXPECT_GE(t.TimeOf(next) - t.TimeOf(named),
                  LengthOf(std::string("Audio/Voice/Games/") + c.name) - Frame)
            << t.EventOf(next) << " cuts the name";
        EXPECT_GT(next, started) << "the game's first sound comes from the game";
        from = next;
    }
}

} // namespace
