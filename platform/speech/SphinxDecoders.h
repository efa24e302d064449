#pragma once
#include "platform/speech/RecogniserSettings.h"

struct ps_decoder_s;

// The PocketSphinx decoders the recogniser is made of, built the one way they were tuned.
namespace SphinxDecoders {

// Loop words are named so that no dictionary word can be taken for one.
constexpr char LoopWordMark = '_';
// The silence model's weight at every state of every search, as they were tuned with.
constexpr float SilenceProbability = 0.1f;

// A decoder over the model of `settings`; nothing when the model cannot be read.
ps_decoder_s* Make(const RecogniserSettings& settings, bool withDictionary);

// Makes `loop` a free loop of the dictionary's sounds, each paying `probability`.
bool SetLoop(ps_decoder_s* loop, double probability);

} // namespace SphinxDecoders
