/*
 * Holds the one table that ties a manifest's name to its comment style and its job factory.
 */
#include "tools/mediagen/ManifestKind.h"

#include "tools/mediagen/PictureJob.h"
#include "tools/mediagen/SoundJob.h"
#include "tools/mediagen/VectorJob.h"
#include "tools/mediagen/VoiceJob.h"

namespace MediaGen {

std::span<const ManifestKind> ManifestKind::All() {
    // Static, so the returned span stays valid. The order here is the order in which jobs are read
    // and reported, and each name must also be a key of the map in MediaGenerator::ReadManifests.
    static const ManifestKind kinds[] = {
        {"pictures", ManifestReader::Comments::AfterBlank, &PictureJob::FromLine},
        {"voice", ManifestReader::Comments::WholeLine, &VoiceJob::FromLine},
        {"sounds", ManifestReader::Comments::AfterBlank, &SoundJob::FromLine},
        {"vectors", ManifestReader::Comments::AfterBlank, &VectorJob::FromLine},
    };
    return kinds;
}

} // namespace MediaGen
