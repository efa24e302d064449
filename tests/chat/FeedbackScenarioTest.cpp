// The speech-feedback frame's words, as the pack's chat scenarios show them through the real
// executable: what the child is asked to do, written at the moment it becomes true.
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr double Stamp = 2e-3; // the trace's rounding of times
constexpr double ListenDelay = 0.7;
const std::string Feedback = "text txtSpeechFeedback ";

struct Moment {
    const char* text;
    const char* after; // the trace line it is written after
    double delay;
};

struct Case {
    const char* scenario;
    Moment moments[3];
};

// A question line frames itself with "Listen to the question." as it starts; 0.7 s after a
// choice or a question is asked the pet listens, and the frame says what it listens for: yes or
// no for a choice of those, anything for an open answer or a chat game's question.
const Case cases[] = {
    {"chat/social-chat-by-voice.scn",
     {{"Listen to the question.", "log DoSpeak", 0},
      {"Yes or No.", "log OnStartRecordingPressed", ListenDelay},
      {"Answer the question.", "log OnStartRecordingPressed", ListenDelay}}},
    {"chatgames/guess.scn",
     {{"Listen to the question.", "log DoSpeak", 0},
      {"Answer the question.", "log OnStartRecordingPressed", ListenDelay},
      {nullptr, nullptr, 0}}},
};

TEST(FeedbackScenario, EachWordingIsWrittenWhenItBecomesTrue) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const ScenarioTrace t(c.scenario);
        ASSERT_EQ(t.exitCode, 0);
        int listensFor = 0;
        for (const auto& m : c.moments) {
            if (!m.text) continue;
            SCOPED_TRACE(m.text);
            int seen = 0;
            for (size_t i = 0; i < t.lines.size(); ++i) {
                if (t.EventOf(i) != Feedback + m.text) continue;
                ++seen;
                const size_t cause = t.FindLast(m.after, i);
                EXPECT_NEAR(t.TimeOf(i), t.TimeOf(cause) + m.delay, Stamp) << "line " << i;
                EXPECT_TRUE(t.Has("show frameSpeechFeedback") && t.FindLast("show frameSpeechFeedback", i) < i);
            }
            EXPECT_GT(seen, 0);
            if (m.delay > 0) listensFor += seen;
        }
        // Each time the pet starts to listen, the frame says for what, once.
        EXPECT_EQ(listensFor, t.Count("log OnStartRecordingPressed"));
    }
}

} // namespace
