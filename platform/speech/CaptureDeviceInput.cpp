/*
 * Adapts the host's device functions to AudioInput: `open` marks a running capture, and each
 * block's level is measured before the sink hears it.
 */
#include "platform/speech/CaptureDeviceInput.h"

#include <cmath>

bool CaptureDeviceInput::Present(std::string& why) const {
    if (!device.present || !device.open) {
        why = "no capture device";
        return false;
    }
    return device.present(why);
}

bool CaptureDeviceInput::CanOpen(std::string& why) {
    if (open) return true;
    if (!Present(why)) return false;
    // As a phone's permission prompt does: the only sure answer is to try the device.
    if (!device.open([](const int16_t*, size_t) {}, why)) return false;
    if (device.close) device.close();
    return true;
}

bool CaptureDeviceInput::Start(AudioSink& sink, std::string& error) {
    Stop();
    if (!Present(error)) return false;
    open = device.open(
        [this, &sink](const int16_t* samples, size_t count) {
            double sum = 0;
            for (size_t i = 0; i < count; ++i)
                sum += double(samples[i]) * samples[i];
            // Samples all at 16384 or -16384 give 0.5.
            level = count ? static_cast<float>(std::sqrt(sum / double(count)) / 32768.0) : 0.0f;
            sink.Samples(samples, count);
        },
        error);
    return open;
}

void CaptureDeviceInput::Stop() {
    if (!open) return;
    // Cleared before closing, so that Alive on the decoder's thread does not take a deliberate
    // stop for a lost device.
    open = false;
    if (device.close) device.close();
    // Reset after close returns, since until then the device's thread may still set it.
    level = 0;
}

bool CaptureDeviceInput::Alive() const {
    return !open || !device.running || device.running();
}
