#pragma once
#include "tools/mediagen/MediaJob.h"

#include <memory>

namespace MediaGen {

// "RESOURCE_PATH | KIND ARGS...": PATH.wav, a sound effect or song made by sox.
//   tone FREQ SECONDS · chord FREQ1,FREQ2,... SECONDS · noise SECONDS
//   sweep FREQ_FROM FREQ_TO SECONDS · melody NOTE:SECONDS,... (NOTE like C5, F#4, or R)
class SoundJob : public MediaJob {
public:
    // One stretch of sound; a sound is one or more of these one after another.
    struct Segment {
        enum class Kind { Tone, Chord, Noise, Sweep, Note, Rest };
        Kind kind;
        std::vector<double> frequencies;
        double seconds;
    };

    static constexpr double MinFrequency = 20;
    static constexpr double MaxFrequency = 11000; // below half the sample rate
    static constexpr double MaxSeconds = 120;

    static std::unique_ptr<MediaJob> FromLine(const ManifestLine& line);

    SoundJob(ManifestLine origin, std::string resourcePath, std::string description,
             std::vector<Segment> segments);

    Lane RunsOn() const override { return Lane::Tools; }
    std::vector<std::string> Outputs() const override;
    std::string Recipe(const Toolbox& tools) const override;
    void Generate(const Toolbox& tools) const override;
    // The sox arguments after "sox -n FORMAT OUTPUT".
    std::vector<std::string> Effects() const;

private:
    std::string description;
    std::vector<Segment> segments;
};

} // namespace MediaGen
