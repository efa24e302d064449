// The PocketSphinx backend on generated speech: what it hears, when, on which thread, and
// what it refuses to be.
#include "RecogniserFixture.h"

#include "Scripts/Data/DataManager.h"
#include "Scripts/Data/GameData.h"

#include "platform/speech/CaptureDeviceInput.h"
#include "platform/speech/PhraseDecoder.h"

#include "engine/core/MainThread.h"

#include <algorithm>

namespace {

const SyntheticSpeech::Voice& Plain() {
    return SyntheticSpeech::Voices().front();
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

class RecogniserTest : public RecogniserFixture {
protected:
    void SetUp() override {
        RecogniserFixture::SetUp();
        MakeRecogniser();
    }
    // Listens, says `words`, and runs until the utterance has been decided.
    Strings Hear(const std::string& words, const SyntheticSpeech::Voice& voice) {
        Listen();
        Say(words, voice);
        EXPECT_TRUE(RunUntil([&] { return !recogniser->IsListening(); }, 10)) << words;
        Run(0.2); // nothing more may follow the end of the session
        return TakeHeard();
    }
};

// A final result is what the chat manager judges an answer by.
TEST_F(RecogniserTest, HearsYesNoAndQuizWordsInBothVoices) {
    for (const auto& voice : SyntheticSpeech::Voices()) {
        for (const char* words : {"yes", "no", "rabbit", "a rocket"}) {
            SCOPED_TRACE(voice.Label() + " " + words);
            const auto heard = Hear(words, voice);
            ASSERT_FALSE(heard.empty());
            EXPECT_EQ(heard.back(), "final " + std::string(words));
        }
    }
}

// The words most likely to be taken for yes or no, and a food that is no answer of the content
// (the banana question is answered by its colour).
TEST_F(RecogniserTest, WordsThatAreNotYesOrNoAreNeverTakenForThem) {
    for (const auto& voice : SyntheticSpeech::Voices()) {
        for (const char* words : {"yesterday", "nose", "snow", "yellow", "banana", "elephant", "giraffe"}) {
            SCOPED_TRACE(voice.Label() + " " + words);
            for (const auto& line : Hear(words, voice)) {
                for (const char* taken : {"yes", "no", "new"}) {
                    EXPECT_NE(line, "final " + std::string(taken));
                    EXPECT_NE(line, "partial " + std::string(taken));
                }
            }
        }
    }
}

// Once the recogniser has learnt the voice: its first answers are only judged whole.
TEST_F(RecogniserTest, AMultiWordAnswerComesAsAPartialResultThenTheFinalOneOnTheMainThread) {
    for (const char* words : {"yes", "a rocket", "no"})
        ASSERT_EQ(Hear(words, Plain()).back(), "final " + std::string(words));
    const auto heard = Hear("a carrot", Plain());
    const Strings expected = {"partial a carrot", "speech ended", "final a carrot"};
    EXPECT_EQ(heard, expected);
    EXPECT_FALSE(offMainThread);
}

TEST_F(RecogniserTest, SilenceFailsListeningAtTheTimeLimit) {
    const auto settings = Tuned();
    Listen();
    const double start = Now();
    ASSERT_TRUE(RunUntil([&] { return !heard.empty(); }, settings.timeLimit + 2));
    const double after = Now() - start;
    EXPECT_GE(after, settings.timeLimit);
    EXPECT_LT(after, settings.timeLimit + 0.2);
    EXPECT_TRUE(StartsWith(heard.front(), "failed nothing was said within")) << heard.front();
    EXPECT_FALSE(recogniser->IsListening());
}

TEST_F(RecogniserTest, NothingArrivesAfterListeningIsStopped) {
    Listen();
    Say("a helicopter", Plain());
    // Stopped while the child is still talking.
    Run(SyntheticSpeech::LeadIn + 0.3);
    recogniser->StopListeningIfActive();
    Run(3);
    EXPECT_EQ(TakeHeard(), Strings{});
    // A session started afterwards hears only what is said in it.
    EXPECT_EQ(Hear("yes", Plain()).back(), "final yes");
}

TEST_F(RecogniserTest, ASessionRestartedMidUtteranceReportsOnlyForTheNewOne) {
    Listen();
    Say("a helicopter", Plain());
    Run(SyntheticSpeech::LeadIn + 0.3);
    // The chat manager restarts listening while the child still speaks: what the old session
    // was hearing is never reported, and the new one ends once, with one final result.
    Listen();
    ASSERT_TRUE(RunUntil([&] { return !recogniser->IsListening(); }, 12));
    Run(1);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const std::string& l) { return StartsWith(l, "final"); }),
              1)
        << ::testing::PrintToString(heard);
    EXPECT_FALSE(offMainThread);
}

TEST_F(RecogniserTest, TheMicrophoneGoingAwayFailsListeningAndAnotherStartFails) {
    Listen();
    Run(1);
    microphone->Disconnect("unplugged");
    Run(0.2);
    EXPECT_EQ(TakeHeard(), Strings{"failed the sound stopped: unplugged"});
    Listen();
    Run(0.1);
    EXPECT_EQ(TakeHeard(), Strings{"start failed the microphone cannot be opened: unplugged"});
}

TEST_F(RecogniserTest, AnotherLanguageTurnsTheEngineOffWithAWarning) {
    ASSERT_TRUE(recogniser->EngineAvailable());
    recogniser->SetLanguage("en-US");
    EXPECT_TRUE(recogniser->EngineAvailable());
    recogniser->SetLanguage("pt-BR");
    EXPECT_FALSE(recogniser->EngineAvailable());
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("\"pt-BR\""), std::string::npos) << warnings.back();
    Listen();
    EXPECT_FALSE(recogniser->IsListening());
}

TEST_F(RecogniserTest, APhraseAddedToTheContentIsHeardFromTheNextListening) {
    EXPECT_EQ(Hear("kangaroo", Plain()).back(), "final " + std::string(PhraseDecoder::Unrecognised));
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    game->GuessGame.front()->items.front()->answers.push_back("Kangaroo");
    EXPECT_EQ(Hear("kangaroo", Plain()).back(), "final kangaroo");
}

TEST_F(RecogniserTest, AWordMissingFromTheDictionaryIsReportedOnce) {
    auto game = Trevam::Data::DataManager::Instance().Get<Trevam::Data::GameData>();
    game->QuizGame.front()->items.front()->answers.push_back("zorbulax");
    Listen();
    Run(0.1);
    Listen();
    Run(0.1);
    const auto mentions = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("\"zorbulax\"") != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
}

// The game switches between the phrase sets of its questions; a question's unhearable
// answer is not reported again each time that question comes back.
TEST_F(RecogniserTest, AnUnhearablePhraseIsReportedOnceHoweverOftenItsSetComesBack) {
    bool question = false;
    recogniser->SetPhraseSource([&question] {
        return question ? Strings{"zorbulax", "a cat"} : Strings{"yes", "no"};
    });
    for (int i = 0; i < 4; ++i) {
        question = !question;
        Listen();
        Run(0.1);
    }
    recogniser->StopListeningIfActive();
    const auto mentions = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("\"zorbulax\"") != std::string::npos;
    });
    EXPECT_EQ(mentions, 1);
}

class RecogniserWithoutEngineTest : public RecogniserFixture {};

TEST_F(RecogniserWithoutEngineTest, AMissingModelLeavesNoEngineAndTheChatManagerSaysSo) {
    RecogniserSettings settings = Tuned();
    settings.modelDir = "/nonexistent/pocketsphinx/model";
    MakeRecogniser(settings);
    EXPECT_FALSE(recogniser->EngineAvailable());
    EXPECT_NE(recogniser->Problem().find("/nonexistent/pocketsphinx/model"), std::string::npos);
    AddChatManager();
    EXPECT_TRUE(Logged("Sorry, but this device doesn't support speech recognition"));
    Run(1);
    EXPECT_FALSE(recogniser->IsListening());
    EXPECT_EQ(TakeHeard(), Strings{});
}

// A microphone reached through the host's device functions: present or not, opening or not.
struct Device {
    bool present = true;
    bool opens = true;
    int opened = 0;

    std::unique_ptr<AudioInput> Input() {
        CaptureDeviceInput::Device d;
        d.present = [this](std::string& why) {
            why = "no capture device";
            return present;
        };
        d.open = [this](CaptureDeviceInput::Deliver, std::string& error) {
            error = "busy";
            opened += opens;
            return opens;
        };
        d.close = [] {};
        return std::make_unique<CaptureDeviceInput>(std::move(d));
    }
};

TEST_F(RecogniserWithoutEngineTest, NoMicrophoneMeansNoEngine) {
    Device device;
    device.present = false;
    PocketSphinxBackend backend(device.Input(), Tuned());
    EXPECT_FALSE(backend.EngineAvailable());
    EXPECT_NE(backend.Problem().find("no microphone"), std::string::npos) << backend.Problem();
}

TEST_F(RecogniserWithoutEngineTest, AMicrophoneThatWillNotOpenIsDeniedOnceAndFailsToStart) {
    Device device;
    device.opens = false;
    auto backend = std::make_shared<PocketSphinxBackend>(device.Input(), Tuned());
    Strings reports;
    backend->AuthorizationFetched += [&](SpeechAuthorization s) {
        reports.push_back(s == SpeechAuthorization::Denied ? "denied" : "other");
    };
    backend->StartFailed += [&](const std::string& why) { reports.push_back("start failed " + why); };
    ASSERT_TRUE(backend->EngineAvailable());
    backend->AskPermission();
    backend->AskPermission(); // the chat manager asks again at every refusal; it is told once
    backend->BeginListening(true);
    Engine::MainThread::Drain();
    EXPECT_EQ(reports, (Strings{"denied", "start failed the microphone cannot be opened: busy"}));
    EXPECT_FALSE(backend->IsListening());
}

TEST_F(RecogniserWithoutEngineTest, AMicrophoneThatOpensIsAuthorized) {
    Device device;
    auto backend = std::make_shared<PocketSphinxBackend>(device.Input(), Tuned());
    bool authorized = false;
    backend->AuthorizationFetched +=
        [&](SpeechAuthorization s) { authorized = s == SpeechAuthorization::Authorized; };
    backend->AskPermission();
    Engine::MainThread::Drain();
    EXPECT_TRUE(authorized);
    backend->BeginListening(true);
    EXPECT_TRUE(backend->IsListening());
    backend->StopListeningIfActive();
}

} // namespace
