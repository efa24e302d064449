#include "engine/audio/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/PictureJob.h"
#include "tools/mediagen/SoundJob.h"
#include "tools/mediagen/VoiceJob.h"

#include <gtest/gtest.h>

namespace {

using Factory = std::unique_ptr<MediaGen::MediaJob> (*)(const MediaGen::ManifestLine&);

// The build generated every entry of the default content pack's manifests, and the
// engine accepts each file.
TEST(MediaContentPack, EveryManifestEntryHasFilesTheEngineLoads) {
    const std::filesystem::path content = ZANDOR_CONTENT_DIR;
    const std::pair<const char*, Factory> kinds[] = {
        {"pictures", &MediaGen::PictureJob::FromLine},
        {"voice", &MediaGen::VoiceJob::FromLine},
        {"sounds", &MediaGen::SoundJob::FromLine},
    };
    bool anyManifest = false;
    for (const auto& [kind, factory] : kinds) {
        const auto manifest = content / "media" / (std::string(kind) + ".txt");
        if (!std::filesystem::exists(manifest)) continue;
        anyManifest = true;
        for (const auto& line : MediaGen::ManifestReader::Read(manifest))
            for (const auto& output : factory(line)->Outputs()) {
                const auto file = content / output;
                ASSERT_TRUE(std::filesystem::exists(file))
                    << line.file << ":" << line.number << ": " << output;
                const std::string resource = output.substr(0, output.rfind('.'));
                if (output.ends_with(".wav"))
                    EXPECT_GT(Engine::AudioClip::LoadResource(file, resource)->Length(), 0.0f) << output;
                else
                    EXPECT_EQ(Engine::Sprite::LoadResource(file, resource)->Width(), 136) << output;
            }
    }
    if (!anyManifest) GTEST_SKIP() << "the content pack has no media manifests yet";
}

} // namespace
