/*
 * Checks which events a speech service raises, and when. Most tests inject results into a scripted
 * backend, drain the main thread's queue, which is when the handlers run, and compare the list of
 * what was heard. The last two cover a recogniser on its own thread and the choice of the shared
 * instance. The queue outlives a single test, so the fixture and the thread test empty it before
 * they begin.
 */
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "platform/speech/ScriptedSpeechBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

using Strings = std::vector<std::string>;

// Records every event of a service in one list, in the order heard.
void Record(SpeechService& speech, Strings& heard) {
    // The prefix names the kind of event, so one comparison of the list checks kinds, texts and
    // order together. The handlers keep a reference to heard, which must therefore still exist at
    // any drain that can raise events.
    speech.FinalResult += [&heard](const std::string& text) { heard.push_back("final " + text); };
    speech.PartialResult += [&heard](const std::string& text) { heard.push_back("partial " + text); };
    speech.StartFailed += [&heard](const std::string& text) { heard.push_back("start failed " + text); };
    speech.ListeningFailed += [&heard](const std::string& text) { heard.push_back("failed " + text); };
    speech.AuthorizationFetched += [&heard](SpeechAuthorization status) {
        heard.push_back(std::string("authorization ") + Name(status));
    };
    speech.SpeechEnded += [&heard] { heard.push_back("speech ended"); };
}

// Gives each test a new backend and empty lists. The log sink puts warnings in one list and lines
// of all other levels in infos, so a test can tell at which level a dropped result was logged.
class ScriptedSpeechBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::MainThread::Drain(); // nothing left over from another test
        Record(speech, heard);
        logSink = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& text) {
            (level == Engine::LogLevel::Warning ? warnings : infos).push_back(text);
        });
    }
    // The sink captures this, so it must be gone before the fixture is destroyed.
    void TearDown() override { Engine::Log::RemoveSink(logSink); }

    ScriptedSpeechBackend speech;
    Strings heard;
    Strings warnings;
    Strings infos;
    int logSink = 0;
};

TEST_F(ScriptedSpeechBackendTest, ResultsArriveInOrderAtTheNextDrain) {
    speech.BeginListening(true);
    speech.InjectPartialResult("big");
    speech.InjectPartialResult("big red");
    speech.InjectFinalResult("big red ball");
    EXPECT_TRUE(heard.empty()) << "nothing is raised inside a call to the service";
    // The injected final result has not closed the session yet: that happens when it is delivered,
    // not when it is injected.
    EXPECT_TRUE(speech.IsListening());
    Engine::MainThread::Drain();
    EXPECT_EQ(heard, (Strings{"partial big", "partial big red", "final big red ball"}));
}

TEST_F(ScriptedSpeechBackendTest, AFinalResultOrAFailureEndsListeningAndAPartialDoesNot) {
    struct Case {
        std::function<void(ScriptedSpeechBackend&)> inject;
        const char* heard;
        bool stillListening;
    };
    const Case cases[] = {
        {[](ScriptedSpeechBackend& s) { s.InjectPartialResult("ye"); }, "partial ye", true},
        {[](ScriptedSpeechBackend& s) { s.InjectFinalResult("yes"); }, "final yes", false},
        {[](ScriptedSpeechBackend& s) { s.InjectListeningFailure("no match"); }, "failed no match", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard);
        heard.clear();
        // The cases share one backend. The partial result leaves it listening, so the second case
        // calls BeginListening on a session that is already open, and its final result must still
        // arrive.
        speech.BeginListening(true);
        c.inject(speech);
        Engine::MainThread::Drain();
        EXPECT_EQ(heard, (Strings{c.heard}));
        EXPECT_EQ(speech.IsListening(), c.stillListening);
    }
}

TEST_F(ScriptedSpeechBackendTest, WhatIsSaidWhileNotListeningIsDropped) {
    struct Case {
        const char* name;
        std::function<void(ScriptedSpeechBackend&)> before;
    };
    const Case cases[] = {
        {"never opened", [](ScriptedSpeechBackend&) {}},
        {"stopped",
         [](ScriptedSpeechBackend& s) {
             s.BeginListening(true);
             s.StopListeningIfActive();
         }},
        {"closed by a final result",
         [](ScriptedSpeechBackend& s) {
             s.BeginListening(true);
             s.InjectFinalResult("yes");
             Engine::MainThread::Drain();
         }},
        {"no recognition engine",
         [](ScriptedSpeechBackend& s) {
             s.SetEngineAvailable(false);
             s.BeginListening(true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new backend for each case keeps the state left by one, such as a missing engine, out
        // of the next.
        ScriptedSpeechBackend fresh;
        Strings freshHeard;
        Record(fresh, freshHeard);
        c.before(fresh);
        // The preparation may itself be heard: the case closed by a final result has already
        // recorded "final yes". Clearing both lists leaves only what the three injections below
        // cause.
        freshHeard.clear();
        warnings.clear();
        fresh.InjectPartialResult("no");
        fresh.InjectFinalResult("no thanks");
        fresh.InjectListeningFailure("noise");
        Engine::MainThread::Drain();
        EXPECT_TRUE(freshHeard.empty());
        EXPECT_FALSE(fresh.IsListening());
        // One warning is due for each injection. The assertion also guards the index below, where
        // 1 is the final result because it was injected second.
        ASSERT_EQ(warnings.size(), 3u);
        EXPECT_NE(warnings[1].find("not listening; dropped the final result \"no thanks\""),
                  std::string::npos)
            << warnings[1];
    }
}

TEST_F(ScriptedSpeechBackendTest, ResultsOfAnEndedSessionAreDroppedOnArrival) {
    // Heard while listening, but the pet stopped (or restarted) listening before the main
    // thread got to them, as happens with a recogniser on its own thread.
    speech.BeginListening(true);
    speech.InjectFinalResult("old answer");
    // By the time of the drain the service is listening again, so its listening state alone would
    // let "old answer" through. The result has to be matched with the session it was heard in.
    speech.StopListeningIfActive();
    speech.BeginListening(true);
    speech.InjectPartialResult("new");
    Engine::MainThread::Drain();
    EXPECT_EQ(heard, (Strings{"partial new"}));
    EXPECT_TRUE(speech.IsListening());
    // Speech that was heard in time but delivered too late is not logged as a warning, unlike
    // speech injected while nothing was listening.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("dropped a final result \"old answer\""), std::string::npos) << infos[0];
}

TEST_F(ScriptedSpeechBackendTest, PartialResultsComeOnlyWhenAskedFor) {
    speech.BeginListening(false);
    speech.InjectPartialResult("ye");
    speech.InjectFinalResult("yes");
    Engine::MainThread::Drain();
    EXPECT_EQ(heard, (Strings{"final yes"}));
}

TEST_F(ScriptedSpeechBackendTest, WithoutARecognitionEngineNothingHappens) {
    speech.SetEngineAvailable(false);
    EXPECT_FALSE(speech.EngineAvailable());
    speech.SetLanguage("en-US");
    speech.AskPermission();
    speech.BeginListening(true);
    Engine::MainThread::Drain();
    EXPECT_FALSE(speech.IsListening());
    // The calls leave no trace at all: the language stays empty, no permission request is counted,
    // and not even a failed start is raised.
    EXPECT_EQ(speech.Language(), "");
    EXPECT_EQ(speech.PermissionRequests(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ScriptedSpeechBackendTest, ThePermissionDecidesWhetherListeningStarts) {
    speech.SetLanguage("en-US");
    EXPECT_EQ(speech.Language(), "en-US");
    speech.ReportAuthorization(SpeechAuthorization::NotDetermined);
    speech.SetPermissionAnswer(SpeechAuthorization::Denied);
    speech.AskPermission();
    speech.AskPermission(); // a prompt is shown only once
    speech.BeginListening(true);
    Engine::MainThread::Drain();
    // Two requests give a single "Denied", and the refused start is reported as an event of its
    // own.
    EXPECT_EQ(heard, (Strings{"authorization NotDetermined", "authorization Denied",
                              "start failed the microphone permission is not granted"}));
    // The counter takes in both calls, including the one that led to no event.
    EXPECT_EQ(speech.PermissionRequests(), 2);
    EXPECT_FALSE(speech.IsListening());

    heard.clear();
    // The reported status is enough to let listening start; no further AskPermission is needed
    // after the refusal.
    speech.ReportAuthorization(SpeechAuthorization::Authorized); // granted in the settings
    speech.BeginListening(true);
    speech.InjectFinalResult("yes");
    Engine::MainThread::Drain();
    EXPECT_EQ(heard, (Strings{"authorization Authorized", "final yes"}));
}

TEST_F(ScriptedSpeechBackendTest, WorkPostedForADestroyedBackendIsDropped) {
    Strings lateHeard;
    {
        // The block ends with the final result still queued, so the drain meets work whose backend
        // no longer exists. The list is declared outside, so a handler that ran after all would
        // write to a living object and fail the test plainly.
        ScriptedSpeechBackend gone;
        Record(gone, lateHeard);
        gone.BeginListening(true);
        gone.InjectFinalResult("yes");
    }
    Engine::MainThread::Drain();
    EXPECT_TRUE(lateHeard.empty());
}

// A backend whose recogniser runs on a thread of its own, as a real one does.
class ThreadedBackend : public SpeechService {
public:
    std::vector<std::string> script;

protected:
    bool HasEngine() const override { return true; }
    void RequestPermission() override {}
    void ApplyLanguage(const std::string&) override {}
    void StartRecogniser(Session session, bool) override {
        // Joining at once means that the whole script is posted before BeginListening returns,
        // which makes the test repeatable and keeps this valid for the thread. The last entry is
        // posted as the final result: of "red" and "red ball", the first is partial and the second
        // final. An empty script posts nothing.
        std::thread([this, session] {
            for (size_t i = 0; i < script.size(); ++i)
                Post(session, i + 1 < script.size() ? Heard::Partial : Heard::Final, script[i]);
        }).join();
    }
    void StopRecogniser() override {}
};

TEST(SpeechServiceThreads, ResultsFromAnotherThreadArriveOnTheMainThread) {
    Engine::MainThread::Drain();
    ThreadedBackend speech;
    speech.script = {"red", "red ball"};
    Strings heard;
    std::vector<std::thread::id> threads;
    speech.PartialResult += [&](const std::string& text) {
        heard.push_back(text);
        threads.push_back(std::this_thread::get_id());
    };
    speech.FinalResult += [&](const std::string& text) {
        heard.push_back(text);
        threads.push_back(std::this_thread::get_id());
    };
    speech.BeginListening(true);
    Engine::MainThread::Drain();
    EXPECT_EQ(heard, (Strings{"red", "red ball"}));
    // The comparison above shows that both handlers ran, so this loop does check two ids.
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_FALSE(speech.IsListening());
}

TEST(SpeechServiceInstance, IsTheInstalledBackendOrElseAScriptedOne) {
    auto installed = std::make_shared<ScriptedSpeechBackend>();
    SpeechService::SetInstance(installed);
    EXPECT_EQ(&SpeechService::Instance(), installed.get());
    SpeechService::SetInstance(nullptr);
    auto& fallback = SpeechService::Instance();
    // The test still holds installed, so the fallback cannot have been given the same address.
    EXPECT_NE(&fallback, installed.get());
    EXPECT_NE(dynamic_cast<ScriptedSpeechBackend*>(&fallback), nullptr);
    EXPECT_EQ(&SpeechService::Instance(), &fallback) << "the default is made once";
}

} // namespace
