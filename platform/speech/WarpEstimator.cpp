#include "platform/speech/WarpEstimator.h"

#include "platform/speech/SphinxDecoders.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <iterator>

WarpEstimator::WarpEstimator(RecogniserSettings settings) : settings(std::move(settings)) {}

WarpEstimator::~WarpEstimator() {
    Release();
}

void WarpEstimator::Release() {
    for (auto* loop : loops)
        ps_free(loop);
    loops.clear();
}

void WarpEstimator::Reset() {
    Release();
    scores.clear();
    frames = 0;
    chosen = false;
    factor = 1.0;
}

void WarpEstimator::Hear(const std::vector<int16_t>& samples) {
    if (chosen || samples.empty()) return;
    if (loops.empty()) {
        for (double f : Factors) {
            ps_decoder_t* loop = SphinxDecoders::Make(settings, false, f);
            if (!loop || !SphinxDecoders::SetLoop(loop, settings.loopSoundProbability)) {
                if (loop) ps_free(loop);
                // Without every factor there is no fair choice: the model as it was trained.
                Release();
                chosen = true;
                return;
            }
            loops.push_back(loop);
        }
        scores.assign(loops.size(), 0.0);
    }
    int heard = 0;
    for (size_t i = 0; i < loops.size(); ++i) {
        // Each hears the utterance whole, normalised by its own average, so that no factor
        // is judged through a channel estimate made under another.
        ps_start_utt(loops[i]);
        ps_process_raw(loops[i], samples.data(), samples.size(), FALSE, TRUE);
        ps_end_utt(loops[i]);
        int32 score = 0;
        ps_get_hyp(loops[i], &score);
        scores[i] += double(score);
        heard = ps_get_n_frames(loops[i]);
    }
    frames += heard;
    if (frames < EnoughFrames) return;
    const auto best = std::max_element(scores.begin(), scores.end());
    factor = Factors[std::distance(scores.begin(), best)];
    chosen = true;
    Release();
}
