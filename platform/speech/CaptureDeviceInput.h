#pragma once
#include "platform/speech/AudioInput.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// A capture device that the host reaches through its own backend (SDL's microphone): the
// host hands over what the device can do as functions, so that nothing here depends on
// how the device is driven.
class CaptureDeviceInput : public AudioInput {
public:
    using Deliver = std::function<void(const int16_t*, size_t)>;
    struct Device {
        // Whether a capture device is connected; the reason when not.
        std::function<bool(std::string& why)> present;
        // Opens capture at 16 kHz mono; samples then arrive through `deliver` on the
        // device's own thread until close returns.
        std::function<bool(Deliver deliver, std::string& error)> open;
        std::function<void()> close;
        // Whether capture still runs (a device pulled out stops delivering).
        std::function<bool()> running;
    };

    explicit CaptureDeviceInput(Device device) : device(std::move(device)) {}
    ~CaptureDeviceInput() override { Stop(); }

    bool Present(std::string& why) const override;
    bool CanOpen(std::string& why) override;
    bool Start(AudioSink& sink, std::string& error) override;
    void Stop() override;
    bool Alive() const override;
    // How loud the last samples captured were, 0 to 1 (their root mean square over full
    // scale); 0 while capture is stopped. From any thread.
    float Level() const { return level; }

private:
    Device device;
    // Read by Alive on the decoder's thread.
    std::atomic<bool> open = false;
    std::atomic<float> level = 0;
};
