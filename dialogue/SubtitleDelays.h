#pragma once
#include "engine/scene/FieldVisitor.h"

// How long a typed line waits, in seconds, after each character it shows.
struct SubtitleDelays {
    float characterDelay = 0.05f;
    // In addition, after ".", "!" or "?".
    float sentenceDelay = 0.5f;
    // In addition, after ",".
    float commaDelay = 0.1f;
    // After the last character, unless the presenter waits for a tap instead.
    float finalDelay = 1.2f;

    void Fields(Engine::FieldVisitor& v) {
        v.Field("characterDelay", characterDelay);
        v.Field("sentenceDelay", sentenceDelay);
        v.Field("commaDelay", commaDelay);
        v.Field("finalDelay", finalDelay);
    }
};
