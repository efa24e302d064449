#include "platform/speech/ClockedAudioInput.h"

#include "engine/core/Log.h"

namespace {
// Quiet enough to be well under speech (about -60 dB of full scale), loud enough to be
// measured: the level of a cheap microphone in a quiet room.
constexpr int HissAmplitude = 98;
} // namespace

void ClockedAudioInput::Play(std::vector<int16_t> samples, std::string name) {
    std::lock_guard lock(mutex);
    if (!samples.empty()) recordings.push_back({std::move(samples), std::move(name)});
}

bool ClockedAudioInput::Playing() const {
    std::lock_guard lock(mutex);
    return !recordings.empty();
}

int16_t ClockedAudioInput::Hiss() {
    noise = noise * 1664525u + 1013904223u;
    return int16_t(int((noise >> 16) % (2 * HissAmplitude + 1)) - HissAmplitude);
}

void ClockedAudioInput::Advance(int64_t nanos) {
    std::lock_guard lock(mutex);
    owed += double(nanos) * SampleRate / 1e9;
    const auto count = static_cast<size_t>(owed);
    owed -= double(count);
    std::vector<int16_t> out(count);
    std::vector<std::string> unheard;
    for (auto& sample : out) {
        if (recordings.empty()) {
            sample = Hiss();
            continue;
        }
        auto& playing = recordings.front();
        playing.heard = playing.heard || sink;
        sample = playing.samples[position++];
        if (position == playing.samples.size()) {
            if (!playing.heard) unheard.push_back(playing.name);
            recordings.pop_front();
            position = 0;
        }
    }
    if (sink && !out.empty()) sink->Samples(out.data(), out.size());
    // As a child talking to a pet that does not listen: the words are lost, and a scenario
    // that plays them then has its timing wrong.
    for (const auto& name : unheard)
        Engine::Log::Warning("ClockedAudioInput: " + name +
                             " played while nothing listened; it was not heard");
}

void ClockedAudioInput::Disconnect(const std::string& why) {
    std::lock_guard lock(mutex);
    disconnected = why.empty() ? "the microphone was disconnected" : why;
    if (sink) sink->Ended(disconnected);
    sink = nullptr;
}

bool ClockedAudioInput::Present(std::string& why) const {
    std::lock_guard lock(mutex);
    why = disconnected;
    return disconnected.empty();
}

bool ClockedAudioInput::Start(AudioSink& target, std::string& error) {
    std::lock_guard lock(mutex);
    if (!disconnected.empty()) {
        error = disconnected;
        return false;
    }
    sink = &target;
    return true;
}

void ClockedAudioInput::Stop() {
    std::lock_guard lock(mutex);
    sink = nullptr;
}
