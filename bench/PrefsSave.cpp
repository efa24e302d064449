// The needs' save group (four need texts, the time stamp, Flush) on a real store file,
// beside the simplest durable alternative: rewriting one small file and calling fsync.
// Both run on the same folder in the same run; each reports the median and the 99th
// percentile of single saves. ZANDOR_BENCH_DIR picks the folder (default: the temp folder).
#include "Constants/PlayerPrefsConstants.h"
#include "engine/core/WallClock.h"
#include "platform/prefs/DateText.h"
#include "platform/prefs/NeedText.h"
#include "platform/prefs/PrefsStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/statfs.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Saves = 3000;

class BenchFolder {
public:
    BenchFolder() {
        const char* chosen = std::getenv("ZANDOR_BENCH_DIR");
        fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (base / "zandor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// Times each save on its own so that the tail shows, then reports the percentiles.
template <typename Save> void MeasureSaves(benchmark::State& state, Save save) {
    std::vector<double> micros;
    micros.reserve(Saves);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        save();
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[static_cast<size_t>(q * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
}

void BM_NeedsSaveGroup(benchmark::State& state) {
    BenchFolder folder;
    PrefsStore::Open(folder.path / "prefs.sqlite3");
    float need = 50.0f;
    MeasureSaves(state, [&] {
        // The values change on every save, as the decaying needs do.
        need = need > 1.0f ? need - 0.0137f : 100.0f;
        PrefsStore::WriteText(PlayerPrefsConstants::StatusSocial, NeedText::Format(need));
        PrefsStore::WriteText(PlayerPrefsConstants::StatusHunger, NeedText::Format(need * 0.9f));
        PrefsStore::WriteText(PlayerPrefsConstants::StatusBathroom, NeedText::Format(need * 0.8f));
        PrefsStore::WriteText(PlayerPrefsConstants::StatusFun, NeedText::Format(need * 0.7f));
        PrefsStore::WriteText(PlayerPrefsConstants::TimeUpdatedStatus,
                              DateText::Format(Engine::WallClock::Now()));
        PrefsStore::Flush();
    });
    if (!PrefsStore::IsPersistent()) state.SkipWithError("the store file could not be used");
    PrefsStore::Close();
}

void BM_RewriteFileAndFsync(benchmark::State& state) {
    BenchFolder folder;
    std::string file = (folder.path / "needs.txt").string();
    // About what the save group holds: four needs and a time stamp.
    std::string content = "55.3\n49.77\n44.24\n38.71\n\"2024-05-01T14:03:07.1234567+02:00\"\n";
    MeasureSaves(state, [&] {
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
            ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    });
}

BENCHMARK(BM_NeedsSaveGroup)->UseManualTime()->Iterations(Saves)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteFileAndFsync)->UseManualTime()->Iterations(Saves)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    {
        BenchFolder folder;
        struct statfs info {};
        if (::statfs(folder.path.c_str(), &info) == 0) {
            char type[16];
            std::snprintf(type, sizeof type, "0x%lx", static_cast<unsigned long>(info.f_type));
            benchmark::AddCustomContext("folder", folder.path.parent_path().string());
            benchmark::AddCustomContext("filesystem_magic", type);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
