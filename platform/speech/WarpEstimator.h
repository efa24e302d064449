#pragma once
#include "platform/speech/RecogniserSettings.h"

#include <cstdint>
#include <vector>

struct ps_decoder_s;

// Which frequency warp suits the player's voice. A young child's vocal tract is short, so
// every formant sits higher than in the adult speech the model learnt from, and the right
// phrase scores far below the free loop even when it wins. A child's voice does not change
// between questions, so the first answers of a run are heard again by a free loop of sounds
// at each factor, and the factor under which they are most likely is kept for the run.
//
// Its decoders exist only while it is still choosing: one per factor, a model each.
// Not thread-safe: the recogniser's decoder thread uses it.
class WarpEstimator {
public:
    // The factors tried: none, and those of ever shorter vocal tracts.
    static constexpr double Factors[] = {1.0, 0.9, 0.8, 0.72};
    // Frames of sound (10 ms) heard before the choice is made: two or three short answers.
    static constexpr int EnoughFrames = 150;

    explicit WarpEstimator(RecogniserSettings settings);
    ~WarpEstimator();
    WarpEstimator(const WarpEstimator&) = delete;
    WarpEstimator& operator=(const WarpEstimator&) = delete;

    // Hears one utterance (its sound only, in memory) at every factor, until the choice is made.
    void Hear(const std::vector<int16_t>& samples);
    bool Chosen() const { return chosen; }
    // The chosen factor; 1 until it is chosen, or when a model for the others cannot be read.
    double Factor() const { return factor; }
    // A new player: the choice is made again.
    void Reset();

private:
    void Release();

    RecogniserSettings settings;
    std::vector<ps_decoder_s*> loops; // by factor, while choosing
    std::vector<double> scores;       // summed over the utterances heard, by factor
    int frames = 0;
    bool chosen = false;
    double factor = 1.0;
};
