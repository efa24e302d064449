/*
 * Reduces a clip's samples to one root-mean-square value per step, scaled so the loudest step
 * becomes 1, and looks those values up by playing time.
 */
#include "Scripts/Pet/LoudnessEnvelope.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

LoudnessEnvelope LoudnessEnvelope::Of(const Engine::AudioClip& clip) {
    LoudnessEnvelope envelope;
    const auto& samples = clip.Samples();
    if (clip.Frequency() <= 0 || samples.empty()) return envelope;
    // At 44100 samples a second a step is 882 samples. The minimum of 1 keeps the loop below
    // moving forward at very low rates.
    const size_t step = std::max<size_t>(1, static_cast<size_t>(clip.Frequency() * StepSeconds));
    float loudest = 0;
    for (size_t begin = 0; begin < samples.size(); begin += step) {
        const size_t end = std::min(samples.size(), begin + step);
        double sum = 0;
        for (size_t i = begin; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        const float rms = static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
        envelope.steps.push_back(rms);
        loudest = std::max(loudest, rms);
    }
    // If loudest is itself below SilenceLevel, every step takes the 0 branch, so an all-silent
    // clip does not divide by zero.
    for (auto& level : envelope.steps)
        level = level < SilenceLevel ? 0.0f : std::min(1.0f, level / loudest);
    return envelope;
}

float LoudnessEnvelope::At(double seconds) const {
    if (seconds < 0 || steps.empty()) return 0;
    const auto index = static_cast<size_t>(seconds / StepSeconds);
    return index < steps.size() ? steps[index] : 0.0f;
}
