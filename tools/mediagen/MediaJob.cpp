/*
 * Stores what each kind of job shares; Check accepts everything unless overridden.
 */
#include "tools/mediagen/MediaJob.h"

namespace MediaGen {

MediaJob::MediaJob(ManifestLine line, std::string path)
    : origin(std::move(line)), resourcePath(std::move(path)) {
}

void MediaJob::Check(const Toolbox&) const {
}

} // namespace MediaGen
