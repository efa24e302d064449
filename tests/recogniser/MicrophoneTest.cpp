// SDL's capture through the recogniser, on SDL's dummy audio driver (a microphone in a silent
// room): real time, a real audio thread, and what it brings delivered on the main thread.
#include "RecogniserFixture.h"

#include "platform/speech/CaptureDeviceInput.h"

#include "engine/backends/sdl/SdlMicrophone.h"
#include "engine/core/MainThread.h"

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace {

class MicrophoneTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Drains the main thread's work until `done` or a deadline far beyond what is waited for.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::MainThread::Drain();
            std::this_thread::yield();
        }
        return true;
    }
};

TEST_F(MicrophoneTest, CapturesSixteenKilohertzMonoUntilClosed) {
    Engine::Sdl::SdlMicrophone mic;
    std::string why;
    ASSERT_TRUE(mic.Present(why)) << why;
    std::atomic<size_t> samples = 0;
    ASSERT_TRUE(mic.Open([&](const int16_t*, size_t count) { samples += count; }, why)) << why;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil([&] { return samples >= 8000; }));
    EXPECT_TRUE(mic.Running());
    mic.Close();
    const size_t atClose = samples;
    // Half a second of sound at 16 kHz takes about half a second, never a tenth of it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_FALSE(mic.Running());
    EXPECT_EQ(samples, atClose);
}

TEST_F(MicrophoneTest, ASilentRoomFailsListeningAtTheTimeLimit) {
    Engine::MainThread::Drain();
    auto mic = std::make_unique<Engine::Sdl::SdlMicrophone>();
    auto* device = mic.get();
    CaptureDeviceInput::Device d;
    d.present = [device](std::string& why) { return device->Present(why); };
    d.open = [device](CaptureDeviceInput::Deliver deliver, std::string& error) {
        return device->Open(std::move(deliver), error);
    };
    d.close = [device] { device->Close(); };
    d.running = [device] { return device->Running(); };
    RecogniserSettings settings;
    settings.timeLimit = 0.5;
    PocketSphinxBackend backend(std::make_unique<CaptureDeviceInput>(std::move(d)), settings);
    ASSERT_TRUE(backend.EngineAvailable()) << backend.Problem();
    std::string failure;
    const auto mainThread = std::this_thread::get_id();
    bool onMainThread = false;
    backend.ListeningFailed += [&](const std::string& why) {
        failure = why;
        onMainThread = std::this_thread::get_id() == mainThread;
    };
    backend.BeginListening(true);
    ASSERT_TRUE(PumpUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "nothing was said within 0.5 seconds");
    EXPECT_TRUE(onMainThread);
    // The session is over and the microphone is released with it.
    ASSERT_TRUE(PumpUntil([&] { return !device->IsOpen(); }));
}

} // namespace
