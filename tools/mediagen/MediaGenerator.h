#pragma once
#include "tools/mediagen/GeneratorOptions.h"
#include "tools/mediagen/MediaJob.h"

#include <memory>
#include <ostream>
#include <vector>

namespace MediaGen {

// Reads every manifest, refuses the whole run at the first sign of a bad line (all of
// them reported, nothing generated), then makes what is missing or out of date.
class MediaGenerator {
public:
    explicit MediaGenerator(GeneratorOptions options);
    // 0 when every entry's outputs are in place; progress to `out`, faults to `err`.
    int Run(std::ostream& out, std::ostream& err);

private:
    std::vector<std::unique_ptr<MediaJob>> ReadManifests(std::vector<std::string>& errors) const;
    static void CheckUniqueOutputs(const std::vector<std::unique_ptr<MediaJob>>& jobs,
                                   std::vector<std::string>& errors);

    GeneratorOptions options;
};

} // namespace MediaGen
