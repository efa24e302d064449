// Days of seeded random play: no crash, no sanitizer or leak report (the sanitizer build
// runs this too), and memory that does not grow once the game has settled. The normal run
// plays two simulated hours; ZANDOR_SOAK_DAYS=7 plays a week, and ZANDOR_SOAK_SEED picks
// another child, so that several runs side by side cover more play. A long run reports
// each simulated hour on the standard output, to be followed while it runs.
#include "RandomPlay.h"
#include "ScratchFolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/prefs/DateText.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's count of live heap bytes (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace {

double SoakSeconds() {
    const char* days = std::getenv("ZANDOR_SOAK_DAYS");
    return days && *days ? std::strtod(days, nullptr) * 86400 : 2 * 3600;
}

unsigned SoakSeed() {
    const char* seed = std::getenv("ZANDOR_SOAK_SEED");
    return seed && *seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 20261222;
}

std::string Counts(const std::map<std::string, long>& counts) {
    std::ostringstream out;
    for (const auto& [name, count] : counts)
        out << (out.tellp() > 0 ? " " : "") << name << "=" << count;
    return out.str();
}

// The memory the game holds. Under the address sanitizer resident memory mostly measures
// its quarantine of freed blocks, which fills for hours; its count of live heap bytes is
// what the game itself keeps.
long HeldKiB() {
    // Clips heard in the last half minute keep their samples until they have been idle that
    // long; such a cache is not memory the game keeps, so it is let go before measuring.
    Engine::AudioClip::ReleaseIdle(std::numeric_limits<int64_t>::max() / 2);
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
#endif
}

} // namespace

TEST(Soak, RandomPlayForDaysKeepsRunningInSteadyMemory) {
    ScratchFolder folder("soak");
    App::Options options;
    options.headless = true;
    // Durable saves are the crash test's business; a week of them on a disk would be spent
    // waiting for the disk, so the store lives in memory-backed storage where there is some.
    const std::filesystem::path shm = "/dev/shm";
    const std::string store = "zandor-soak-" + std::to_string(::getpid()) + ".sqlite3";
    options.prefs = std::filesystem::is_directory(shm) ? shm / store : folder / store;
    options.content = ZANDOR_CONTENT_DIR;
    const unsigned seed = SoakSeed();
    options.seed = seed;
    Engine::Log::SetQuiet(true);
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    App::GameHost host(options);
    host.Boot();
    RandomPlay child(host, seed);

    const auto started = std::chrono::steady_clock::now();
    const bool followed = std::getenv("ZANDOR_SOAK_DAYS") != nullptr;
    const auto report = [&](double hours, long held) {
        if (!followed) return;
        const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cout << "soak seed " << seed << ": " << hours << " simulated h, " << held << " KiB held, "
                  << wall << " s wall" << std::endl;
    };
    child.For(3600);
    const long afterFirstHour = HeldKiB();
    report(1, afterFirstHour);
    const double total = SoakSeconds();
    for (double played = 3600; played < total; played += 3600) {
        child.For(std::min(3600.0, total - played));
        report((played + std::min(3600.0, total - played)) / 3600, HeldKiB());
    }
    const long atEnd = HeldKiB();
    host.Shutdown();
    Engine::Log::SetQuiet(false);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(options.prefs->string() + suffix);

    ::testing::Test::RecordProperty("heldAfterFirstHourKiB", std::to_string(afterFirstHour));
    ::testing::Test::RecordProperty("heldAtEndKiB", std::to_string(atEnd));
    ::testing::Test::RecordProperty("scenesEntered", Counts(child.ScenesEntered()));
    ::testing::Test::RecordProperty("tapped", Counts(child.Tapped()));
    std::cout << "soak seed " << seed << " scenes entered: " << Counts(child.ScenesEntered()) << "\n"
              << "soak seed " << seed << " tapped: " << Counts(child.Tapped()) << std::endl;
    EXPECT_LE(atEnd, afterFirstHour + afterFirstHour / 20)
        << "memory held grew from " << afterFirstHour << " KiB after the first hour to " << atEnd << " KiB";
}
