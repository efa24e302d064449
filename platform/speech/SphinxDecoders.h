#pragma once
#include "platform/speech/RecogniserSettings.h"

struct ps_decoder_s;

// The PocketSphinx decoders the recogniser is made of, built the one way they were tuned.
namespace SphinxDecoders {

// Loop words are named so that no dictionary word can be taken for one.
constexpr char LoopWordMark = '_';
// The silence model's weight at every state of every search, as they were tuned with.
constexpr float SilenceProbability = 0.1f;

// A decoder over the model of `settings`, its front end's frequency axis scaled by `warp`
// (1 leaves it as the model was trained; below 1 moves a short vocal tract's high formants
// down to where an adult's would be). Nothing when the model cannot be read.
ps_decoder_s* Make(const RecogniserSettings& settings, bool withDictionary, double warp = 1.0);

// Makes `loop` a free loop of the dictionary's sounds, each paying `probability`.
bool SetLoop(ps_decoder_s* loop, double probability);

} // namespace SphinxDecoders
