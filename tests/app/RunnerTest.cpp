/*
 * Starts the real executable headless on small scenario texts and judges it from outside, by exit
 * code, standard output and standard error. Each test hands its scenario to one helper, which
 * writes it to a temporary directory, runs it through the shell and returns all three results
 * after deleting the directory. The tests then search the trace as plain text, reading the number
 * at the start of a line as its time in seconds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {
struct Run {
    int exitCode;
    std::string out;
    std::string err;
};

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream b;
    b << in.rdbuf();
    return b.str();
}

// The real executable, as the README's commands and acceptance checks use it.
Run Zandor(const std::string& scenario, const std::string& extra = "") {
    // The process id and the counter give each call its own directory, so two runs within one test
    // do not share a prefs.db.
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() / ("zandor-runner-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the scenario is on disk before
    // the shell starts.
    std::ofstream(dir / "s.scn") << scenario;
    std::string cmd = std::string("cd '") + dir.string() + "' && '" + ZANDOR_EXE + "' --headless --scenario s.scn --prefs prefs.db " +
                      extra + " > out.txt 2> err.txt";
    int status = std::system(cmd.c_str());
    // A run ended by a signal counts as -1, so a crash does not pass for exit code 0. Both files
    // are read here, before their directory goes.
    Run r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(dir / "out.txt"), Read(dir / "err.txt")};
    fs::remove_all(dir);
    return r;
}
} // namespace

TEST(Runner, PrintsATimestampedTraceAndExitsZero) {
    auto r = Zandor("wait 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("0.000 scene Splash"), std::string::npos) << r.out;
}

TEST(Runner, BadLineExitsNonZeroNamingTheLine) {
    auto r = Zandor("wait 1\nwait 2\nhop 3\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("s.scn:3:"), std::string::npos) << r.err;
}

TEST(Runner, TapOnAMissingObjectFailsOnItsLine) {
    auto r = Zandor("wait 0.1\ntap nothingHere\n");
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("s.scn:2:"), std::string::npos) << r.err;
}

TEST(Runner, SameSeedAndClockGiveTheSameTrace) {
    const std::string scenario = "clock 2026-12-22T08:00:00+01:00\nwait 2\nfocus off\nfocus on\nrestart\nwait 1\n";
    auto a = Zandor(scenario, "--seed 7");
    auto b = Zandor(scenario, "--seed 7");
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    // Two empty traces would also be equal.
    EXPECT_FALSE(a.out.empty());
}

TEST(Runner, ScreenshotWritesAPng) {
    fs::path png = fs::temp_directory_path() / ("zandor-shot-" + std::to_string(::getpid()) + ".png");
    auto r = Zandor("wait 0.1\nscreenshot " + png.string() + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(png, std::ios::binary);
    // A PNG starts with one non-text byte and then the letters PNG, hence the offset of 1 below.
    // The zeroes make a missing file fail the comparison.
    char sig[8] = {};
    in.read(sig, 8);
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    fs::remove(png);
}

TEST(Runner, RestartCarriesOnTheTraceTimeAndTheWallClock) {
    auto r = Zandor("clock 2026-12-22T08:00:00+01:00\nwait 3\nrestart\nwait 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The second start's first line is stamped after the first run's three seconds.
    auto second = r.out.find("scene Splash", r.out.find("scene Splash") + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    auto lineStart = r.out.rfind('\n', second);
    double stamp = std::stod(r.out.substr(lineStart + 1));
    EXPECT_GE(stamp, 3.0);
    // Saved times after the restart are later than those before it.
    auto last = r.out.rfind("TimeUpdatedStatus \"2026-12-22T08:00:0");
    ASSERT_NE(last, std::string::npos) << r.out;
    // The marker ends in the tens digit of the seconds, so stepping back one character reads both
    // digits: 08:00:05 gives "05", which is 5.
    int seconds = std::stoi(r.out.substr(last + std::string("TimeUpdatedStatus \"2026-12-22T08:00:0").size() - 1, 2));
    EXPECT_GE(seconds, 4);
}

TEST(Runner, UntilRunsFramesUntilItsEventIsTracedAndFailsOnItsLineWhenItNeverIs) {
    auto r = Zandor("until scene RoomMain\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The scenario went on at once: the room's first line and the second after it.
    const auto room = r.out.find(" scene RoomMain");
    ASSERT_NE(room, std::string::npos) << r.out;
    const double opened = std::stod(r.out.substr(r.out.rfind('\n', room) + 1));
    // Starting before the trace's final newline makes the search find the one in front of the last
    // line.
    const double last = std::stod(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1));
    EXPECT_LT(last, opened + 1.2);

    auto never = Zandor("wait 0.1\nuntil scene Nowhere\n");
    EXPECT_NE(never.exitCode, 0);
    EXPECT_NE(never.err.find("s.scn:2:"), std::string::npos) << never.err;
    EXPECT_NE(never.err.find("\"scene Nowhere\""), std::string::npos) << never.err;
}
