/*
 * Mixes the latest published snapshot into an output buffer. Publish swaps the snapshot in under
 * the mutex; Mix copies the pointer out under it, lets Follow match the snapshot's voices to those
 * already sounding, and has Render add each to the zeroed buffer. Voices keep their own position
 * between calls, so small differences from the engine's position cause no jump.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace Engine {

namespace {
struct MixVoice {
    uint64_t source = 0;
    uint64_t generation = 0;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const std::vector<float>> pcm; // held while the voice sounds
    double frame = 0; // position in clip samples
    float pitch = 1;
    float gain = 1;
    bool loop = false;
    bool held = false;
    bool ended = false;
};

struct MixerState {
    std::mutex mutex;
    std::shared_ptr<const AudioSnapshot> latest; // guarded by mutex
    // Audio thread only.
    std::shared_ptr<const AudioSnapshot> applied;
    // Follow builds the new list in `next` and swaps, which lets both vectors keep their capacity.
    std::vector<MixVoice> voices, next;
    float master = 1;
};

MixerState& S() {
    static MixerState s;
    return s;
}

// Seconds between two positions of one clip, the short way round for a loop.
double Apart(double a, double b, double length, bool loop, int rate) {
    // In a loop of 1000 samples, positions 100 and 900 are 200 apart, not 800.
    double d = std::abs(a - b);
    if (loop) d = std::min(d, length - d);
    return d / rate;
}

void Follow(MixerState& s, const AudioSnapshot& snapshot) {
    s.next.clear();
    for (const auto& v : snapshot.voices) {
        if (!v.clip || v.clip->Frequency() <= 0) continue;
        auto old = std::find_if(s.voices.begin(), s.voices.end(),
                                [&](const MixVoice& m) { return m.source == v.source; });
        const bool same = old != s.voices.end() && old->clip == v.clip;
        // A voice keeps the samples it holds; asking the clip again could mean reading the file
        // anew if they were given back.
        auto pcm = same ? old->pcm : v.clip->Pcm();
        if (!pcm || pcm->empty()) continue;
        const int rate = v.clip->Frequency();
        const double length = static_cast<double>(pcm->size());
        const double engineFrame = v.position * rate;
        MixVoice m;
        // The same generation is the same playing, so the mixer's own position goes on; a new
        // generation starts from the engine's.
        if (old != s.voices.end() && old->generation == v.generation && old->clip == v.clip) {
            m = *old;
            if (Apart(m.frame, engineFrame, length, v.loop, rate) > AudioMixer::ResyncSeconds) {
                m.frame = engineFrame;
                // An ended voice sounds again if the engine's position has moved away, as after a
                // seek.
                m.ended = false;
            }
        } else {
            m.source = v.source;
            m.generation = v.generation;
            m.clip = v.clip;
            m.frame = engineFrame;
        }
        m.pcm = pcm;
        m.pitch = v.pitch;
        m.gain = v.gain;
        m.loop = v.loop;
        m.held = v.held;
        s.next.push_back(std::move(m));
    }
    // Voices missing from the snapshot are dropped here, and their samples let go.
    std::swap(s.voices, s.next);
    s.next.clear();
    s.master = snapshot.masterVolume;
}

void Render(MixVoice& v, float* out, int frames, int sampleRate, int channels, float master) {
    const auto& samples = *v.pcm;
    const size_t count = samples.size();
    // A 22050 Hz clip at pitch 1 into 44100 Hz output steps 0.5 samples per frame.
    const double step = static_cast<double>(v.clip->Frequency()) * std::max(v.pitch, 0.0f) / sampleRate;
    if (step <= 0) return;
    const float gain = v.gain * master;
    for (int f = 0; f < frames; ++f) {
        if (v.frame >= static_cast<double>(count)) {
            if (!v.loop) {
                v.ended = true;
                return;
            }
            // Keeps the overshoot, so 1000.5 in a 1000-sample loop goes on at 0.5.
            v.frame = std::fmod(v.frame, static_cast<double>(count));
        }
        const auto i = static_cast<size_t>(v.frame);
        const float frac = static_cast<float>(v.frame - static_cast<double>(i));
        const float a = samples[i];
        // The last sample blends into the first in a loop, and into silence otherwise.
        const float b = i + 1 < count ? samples[i + 1] : (v.loop ? samples[0] : 0.0f);
        const float x = (a + (b - a) * frac) * gain;
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] += x;
        v.frame += step;
    }
}
} // namespace

void AudioMixer::Publish(std::shared_ptr<const AudioSnapshot> snapshot) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.latest.swap(snapshot);
    // The snapshot replaced goes when this returns, after the lock, unless the mixer is
    // still using it.
}

void AudioMixer::Mix(float* out, int frames, int sampleRate, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
    if (sampleRate <= 0) return;
    auto& s = S();
    std::shared_ptr<const AudioSnapshot> snapshot;
    {
        std::lock_guard lock(s.mutex);
        snapshot = s.latest;
    }
    // Following one snapshot twice would pull voices back to an old position. Holding `applied`
    // also keeps its address from being reused by a new snapshot.
    if (snapshot && snapshot != s.applied) {
        Follow(s, *snapshot);
        s.applied = std::move(snapshot);
    }
    for (auto& v : s.voices)
        if (!v.held && !v.ended) Render(v, out, frames, sampleRate, channels, s.master);
    // Limited only after all voices are summed, since loud ones can cancel out.
    for (int i = 0; i < frames * channels; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace Engine
