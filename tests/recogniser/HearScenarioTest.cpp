// The headless runner hearing recordings: the chat scenario of the content pack answered by
// voice through the real executable, and hear lines that cannot be carried out refused on
// their line.
#include "SyntheticSpeech.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Run {
    int exitCode = -1;
    std::string trace;
    std::string errors;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own for a scenario and the recordings it plays, removed afterwards.
class ScenarioFolder {
public:
    ScenarioFolder() {
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("zandor-hear-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir);
    }
    ~ScenarioFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Recording(const std::string& name, const std::string& words) {
        fs::copy_file(SyntheticSpeech::File(words, SyntheticSpeech::Voices().front()), dir / name,
                      fs::copy_options::overwrite_existing);
    }
    void File(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    // The real executable, with an argument list (the paths hold no shell).
    Run Play(const std::string& scenario, std::vector<std::string> extra = {}) {
        File("s.scn", scenario);
        std::vector<std::string> args = {ZANDOR_EXE,   "--headless",
                                         "--scenario", (dir / "s.scn").string(),
                                         "--prefs",    (dir / "prefs.db").string(),
                                         "--trace",    (dir / "trace.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string errors = (dir / "errors.txt").string();
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Run run;
        int status = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 &&
            waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.exitCode = WEXITSTATUS(status);
        posix_spawn_file_actions_destroy(&actions);
        run.trace = Read(dir / "trace.txt");
        run.errors = Read(errors);
        return run;
    }

    fs::path dir;
};

size_t At(const std::string& trace, const std::string& event, size_t from = 0) {
    const size_t at = trace.find(event, from);
    EXPECT_NE(at, std::string::npos) << "no \"" << event << "\" in the trace";
    return at == std::string::npos ? trace.size() : at;
}

TEST(HearScenario, TheBikeChatIsAnsweredYesThenNoByVoice) {
    ScenarioFolder folder;
    folder.Recording("yes.wav", "yes");
    folder.Recording("no.wav", "no");
    const auto run = folder.Play(Read(fs::path(ZANDOR_CONTENT_DIR) / "scenarios/speech/chat-by-voice.scn"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // "Can you ride a bike?" - yes: "Great! Always wear a helmet."
    size_t at = At(run.trace, "play 1 Bike3_02");
    at = At(run.trace, "log OnFinalResult yes", at);
    at = At(run.trace, "play 1 Bike3_03", at);
    // "Do you want to talk about something else?" - no: "Okay. Let's talk about bikes again soon!"
    at = At(run.trace, "play 1 Bike3_05", at);
    at = At(run.trace, "log OnFinalResult no", at);
    At(run.trace, "play 1 Bike3_06", at);
    EXPECT_EQ(run.trace.find("Bike3_04"), std::string::npos);
    EXPECT_EQ(run.trace.find("not heard"), std::string::npos)
        << "a recording was played while nothing listened";
    // The decoder runs on its own thread; what it hears still lands on the same frame.
    fs::remove(folder.dir / "prefs.db");
    EXPECT_EQ(folder.Play(Read(folder.dir / "s.scn")).trace, run.trace);
}

TEST(HearScenario, ARecordingPlayedWhileNothingListensIsReported) {
    ScenarioFolder folder;
    folder.Recording("yes.wav", "yes");
    // The memory game's scene on its own: no chat manager, so nothing ever listens.
    const auto run = folder.Play("wait 0.1\nhear yes.wav\nwait 4\n", {"--scene", "Memory"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(
        run.trace.find("warn ClockedAudioInput: yes.wav played while nothing listened; it was not heard"),
        std::string::npos)
        << run.trace;
}

std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string b = "RIFF....WAVEfmt ";
    auto le = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b += char(v >> (8 * i) & 0xFF);
    };
    le(16, 4);
    le(format, 2);
    le(channels, 2);
    le(rate, 4);
    le(rate * channels * bits / 8, 4);
    le(channels * bits / 8, 2);
    le(bits, 2);
    b += "data";
    le(4, 4);
    b += std::string(4, '\0');
    return b;
}

TEST(HearScenario, ARecordingTheRecogniserCannotHearIsRefusedOnItsLine) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"missing.wav", "", "cannot be read"},
        {"text.wav", "hello, I am no sound", "not a WAV file"},
        {"byte.wav", Wav(1, 1, 16000, 8), "8-bit audio"},
        {"stereo.wav", Wav(1, 2, 16000, 16), "2 channels"},
        {"cd.wav", Wav(1, 1, 44100, 16), "44100 Hz"},
        {"float.wav", Wav(3, 1, 16000, 32), "floating-point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ScenarioFolder folder;
        if (std::string(c.file) != "missing.wav") folder.File(c.file, c.bytes);
        const auto run = folder.Play(std::string("wait 1\nhear ") + c.file + "\nwait 1\n");
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.errors.find("s.scn:2:"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.file), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.problem), std::string::npos) << run.errors;
    }
}

TEST(HearScenario, SayLinesAndHearLinesNeedTheirOwnRecogniser) {
    ScenarioFolder folder;
    folder.Recording("yes.wav", "yes");
    const auto mixed = folder.Play("wait 1\nhear yes.wav\nwait 1\nsay yes\n");
    EXPECT_NE(mixed.exitCode, 0);
    EXPECT_NE(mixed.errors.find("s.scn:4:"), std::string::npos) << mixed.errors;
    const auto scripted = folder.Play("wait 1\nhear yes.wav\n", {"--speech", "scripted"});
    EXPECT_NE(scripted.exitCode, 0);
    EXPECT_NE(scripted.errors.find("s.scn:2:"), std::string::npos) << scripted.errors;
    // Without hear lines a scenario keeps the scripted recogniser it always had.
    EXPECT_EQ(folder.Play("wait 1\nsay yes\n").exitCode, 0);
}

} // namespace
