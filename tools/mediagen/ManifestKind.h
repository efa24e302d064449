#pragma once
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/MediaJob.h"

#include <memory>
#include <span>

namespace MediaGen {

// The kinds of manifest, each named like its file (pictures.txt, voice.txt, sounds.txt),
// with how its comments are written and how a line becomes a job.
struct ManifestKind {
    const char* name;
    ManifestReader::Comments comments;
    std::unique_ptr<MediaJob> (*fromLine)(const ManifestLine&);

    static std::span<const ManifestKind> All();
};

} // namespace MediaGen
