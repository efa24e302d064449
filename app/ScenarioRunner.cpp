/*
 * Plays a parsed scenario on the host by injecting input and stepping frames. Waits, presses and
 * swipes step frames through the host, while speech, clock and focus lines step none and leave
 * that to the lines after them. Once the game quits, the remaining lines are dropped. A line that
 * cannot be carried out throws a ScenarioError with its line number, which ends the run.
 */
#include "app/ScenarioRunner.h"

#include "app/EngineBridge.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/TextInput.h"
#include "engine/scene/World.h"
#include "platform/speech/ClockedAudioInput.h"
#include "platform/speech/ScriptedSpeechBackend.h"
#include "platform/speech/WavFile.h"

namespace App {

ScenarioRunner::ScenarioRunner(GameHost& host, Trace& trace, ScreenshotWriter screenshot)
    : host(host), trace(trace), screenshot(std::move(screenshot)) {}

bool ScenarioRunner::Quit() const { return host.QuitRequested(); }

void ScenarioRunner::Frames(long long n) {
    for (long long i = 0; i < n && !Quit(); ++i) host.Frame();
}

void ScenarioRunner::RunFor(double seconds) {
    // The added 0.5 rounds to the nearest nanosecond, where the cast alone would cut off. With
    // frames of 33,333,333 ns, 30 of them end 10 ns short of one second, and without the slack
    // below a 31st would run.
    const int64_t target = Engine::Time::NowNanos() + static_cast<int64_t>(seconds * 1e9 + 0.5);
    // Half a frame of slack, so that "wait 1" at 30 fps runs exactly 30 frames.
    while (Engine::Time::NowNanos() + host.FrameNanos() / 2 < target && !Quit()) host.Frame();
}

void ScenarioRunner::Run(const Scenario& scenario) {
    for (auto& line : scenario.lines) {
        if (Quit()) break;
        Execute(scenario, line);
    }
    // Checked after the loop, so a quit during the last line is traced too; the flag keeps it to
    // one line if Run is called again.
    if (Quit() && !quitTraced) {
        quitTraced = true;
        trace.Line("quit");
    }
}

void ScenarioRunner::Execute(const Scenario& scenario, const ScenarioLine& line) {
    using K = ScenarioLine::Kind;
    auto fail = [&](const std::string& problem) { return ScenarioError(scenario.fileName, line.lineNumber, problem); };
    const auto& n = line.numbers;
    switch (line.kind) {
    case K::Wait: RunFor(n[0]); break;
    case K::Frames: Frames(static_cast<long long>(n[0])); break;
    case K::Tap: {
        Engine::Vector2 at;
        // The centre is looked up once, so the release lands where the press did even if the
        // object moves in the frame between.
        if (!EngineBridge::ScreenCentreOf(line.text, at)) throw fail("no active object called \"" + line.text + "\"");
        EngineBridge::PointerDown(at);
        Frames(1);
        EngineBridge::PointerUp(at);
        Frames(1);
        break;
    }
    case K::Down: EngineBridge::PointerDown({float(n[0]), float(n[1])}); Frames(1); break;
    case K::Move: EngineBridge::PointerMove({float(n[0]), float(n[1])}); Frames(1); break;
    case K::Up: EngineBridge::PointerUp({float(n[0]), float(n[1])}); Frames(1); break;
    case K::Swipe: {
        Engine::Vector2 from{float(n[0]), float(n[1])}, to{float(n[2]), float(n[3])};
        EngineBridge::PointerDown(from);
        Frames(1);
        // Half a second at 33,333,333 ns a frame gives 15 steps. At least one is kept, so that a
        // swipe of zero seconds still moves and t is not divided by zero.
        const long long steps = std::max<long long>(1, static_cast<long long>(n[4] * 1e9 / host.FrameNanos() + 0.5));
        // Starts at 1 because the press already stands at the first point; the last step has t = 1
        // and reaches the end before the release.
        for (long long i = 1; i <= steps && !Quit(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            EngineBridge::PointerMove(from + (to - from) * t);
            Frames(1);
        }
        EngineBridge::PointerUp(to);
        Frames(1);
        break;
    }
    case K::Key:
        // As the window's keyboard does: Return and Backspace also edit a text box that is open.
        if (line.text == "return") Engine::TextInput::InjectSubmit();
        if (line.text == "backspace") Engine::TextInput::InjectBackspace();
        // The key is held for one frame and let go before the next, so down and up fall in
        // different frames.
        EngineBridge::KeyDown(line.text);
        Frames(1);
        EngineBridge::KeyUp(line.text);
        Frames(1);
        break;
    case K::Say:
    case K::Partial:
    case K::SpeechError:
        // Boot gives the speech service either the recogniser or the scripted backend, so with a
        // recogniser a result injected here would not reach the game.
        if (host.Recogniser())
            throw fail("say, partial and speech-error need the scripted recogniser, but this run hears recordings "
                       "through the real one (a hear line, or --speech pocketsphinx)");
        if (line.kind == K::Say) host.Speech().InjectFinalResult(line.text);
        else if (line.kind == K::Partial) host.Speech().InjectPartialResult(line.text);
        else host.Speech().InjectListeningFailure(line.text);
        break;
    case K::Hear: {
        auto* audio = host.ScenarioAudio();
        if (!audio) throw fail("hear needs the real recogniser, but this run hears say lines (--speech scripted)");
        std::vector<int16_t> recording;
        try {
            recording = WavFile::Read(scenario.Beside(line.text));
        } catch (const WavFile::Error& e) {
            throw fail(e.what());
        }
        // Only hands the sound over: GameHost::Frame advances it, so it is heard during the frames
        // of the lines that follow.
        audio->Play(std::move(recording), line.text);
        break;
    }
    case K::Type:
        Engine::TextInput::InjectText(line.text);
        Frames(1);
        break;
    case K::Until: {
        // Events of the frames to come count, not those already traced.
        trace.Watch(line.text);
        // The limit is in engine time, not real time, so a slow machine does not use it up sooner.
        const int64_t limit = Engine::Time::NowNanos() + static_cast<int64_t>(ScenarioLine::UntilLimitSeconds * 1e9);
        while (!trace.Seen() && !Quit() && Engine::Time::NowNanos() < limit) host.Frame();
        // Kept before the watch is cleared, and the watch is cleared before the line can fail. A
        // quit ends the wait without an error.
        const bool seen = trace.Seen();
        trace.Watch({});
        if (!seen && !Quit())
            throw fail("no trace event began with \"" + line.text + "\" within " +
                       std::to_string(static_cast<int>(ScenarioLine::UntilLimitSeconds)) + " s");
        break;
    }
    // Scenario::Parse has already accepted this text, so the result holds a value.
    case K::Clock: Engine::WallClock::Set(*ParseClock(line.text)); break;
    case K::Focus: Engine::World::Instance().SetFocus(line.flag); break;
    case K::Restart: {
        // The new run's lines carry on from the old run's time.
        host.Shutdown();
        // Has to stand before Boot, which starts the engine's time again from zero: after a
        // restart at 12 s, the new run's lines go on from 12 s.
        trace.SetTimeOffset(trace.Now());
        host.Boot();
        break;
    }
    case K::Screenshot: {
        std::string error;
        // The writer is optional; without one the line fails as well, with no reason after the
        // colon.
        if (!screenshot || !screenshot(line.text, error)) throw fail("cannot write the screenshot: " + error);
        break;
    }
    }
}

} // namespace App
