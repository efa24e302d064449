/*
 * Holds the default content pack's built media against its manifests. Each manifest found is read
 * with the generator's own reader, each line is turned into its entry, and the entry names the
 * output files. Those must exist and load in the engine, as a sound with some length or a picture
 * of the width its line leads to.
 */
#include "engine/audio/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "tools/mediagen/ManifestKind.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Emoji pictures are the font's glyph size; drawings as wide as their line asks.
int PictureWidth(const MediaGen::ManifestKind& kind, const MediaGen::ManifestLine& line) {
    // The vector line "ok ok.svg 10" gives 10; a width that is missing or no number leaves 0.
    if (std::string(kind.name) != "vectors") return 136;
    std::istringstream fields(line.text);
    std::string path, drawing;
    int width = 0;
    fields >> path >> drawing >> width;
    return width;
}

// The build generated every entry of the default content pack's manifests, and the
// engine accepts each file.
TEST(MediaContentPack, EveryManifestEntryHasFilesTheEngineLoads) {
    const std::filesystem::path content = ZANDOR_CONTENT_DIR;
    const auto manifests = content / "media";
    bool anyManifest = false;
    if (std::filesystem::exists(manifests))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(manifests))
            for (const auto& kind : MediaGen::ManifestKind::All()) {
                if (entry.path().filename() != std::string(kind.name) + ".txt") continue;
                anyManifest = true;
                for (const auto& line : MediaGen::ManifestReader::Read(entry.path(), kind.comments))
                    for (const auto& output : kind.fromLine(line)->Outputs()) {
                        const auto file = content / output;
                        // A missing file ends the test here, since loading it could tell nothing
                        // more; a wrong length or width only marks a failure and the walk goes on.
                        ASSERT_TRUE(std::filesystem::exists(file))
                            << line.file << ":" << line.number << ": " << output;
                        const std::string resource = output.substr(0, output.rfind('.'));
                        if (output.ends_with(".wav"))
                            EXPECT_GT(Engine::AudioClip::LoadResource(file, resource)->Length(), 0.0f)
                                << output;
                        else
                            EXPECT_EQ(Engine::Sprite::LoadResource(file, resource)->Width(),
                                      PictureWidth(kind, line))
                                << output;
                    }
            }
    // With no manifest the loops above check nothing, so a skip is reported instead of a pass.
    if (!anyManifest) GTEST_SKIP() << "the content pack has no media manifests yet";
}

} // namespace
