// Days of seeded random play: no crash, no sanitizer or leak report (the sanitizer build
// runs this too), and memory that does not grow once the game has settled. The normal run
// plays two simulated hours; ZANDOR_SOAK_DAYS=7 plays a week.
#include "RandomPlay.h"
#include "ScratchFolder.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "platform/prefs/DateText.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's count of live heap bytes (not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

double SoakSeconds() {
    const char* days = std::getenv("ZANDOR_SOAK_DAYS");
    return days && *days ? std::strtod(days, nullptr) * 86400 : 2 * 3600;
}

// The memory the game holds. Under the address sanitizer resident memory mostly measures
// its quarantine of freed blocks, which fills for hours; its count of live heap bytes is
// what the game itself keeps.
long HeldKiB() {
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
    options.seed = 20261222;
    Engine::Log::SetQuiet(true);
    Engine::WallClock::Set(*DateText::Parse("\"2026-12-22T08:00:00+01:00\""));
    App::GameHost host(options);
    host.Boot();
    RandomPlay child(host, 20261222);

    child.For(3600);
    const long afterFirstHour = HeldKiB();
    child.For(SoakSeconds() - 3600);
    const long atEnd = HeldKiB();
    host.Shutdown();
    Engine::Log::SetQuiet(false);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(options.prefs->string() + suffix);

    ::testing::Test::RecordProperty("heldAfterFirstHourKiB", std::to_string(afterFirstHour));
    ::testing::Test::RecordProperty("heldAtEndKiB", std::to_string(atEnd));
    EXPECT_LE(atEnd, afterFirstHour + afterFirstHour / 20)
        << "memory held grew from " << afterFirstHour << " KiB after the first hour to " << atEnd << " KiB";
}
