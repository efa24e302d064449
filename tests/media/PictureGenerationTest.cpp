/*
 * Runs the media generator once on a manifest of three emoji and checks the pictures it leaves for
 * each: the main PNG, a shadow and a tint. The suite set-up writes the manifest and keeps the
 * generator's result, and SetUp checks that result before a test body loads its PNGs. Shadow and
 * tint are compared pixel by pixel with the main picture, so no reference images are needed.
 */
#include "LoadedPicture.h"
#include "MediaWorkspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct PictureCase {
    const char* name;
    const char* emoji;
};

// A plain emoji, one with a variation selector, and a ZWJ sequence that only shaping
// turns into one picture.
const PictureCase Cases[] = {
    {"apple", "\U0001F34E"},
    {"heart", "\u2764\uFE0F"},
    {"cook", "\U0001F469\u200D\U0001F373"},
};

class MediaPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        workspace = std::make_unique<MediaWorkspace>();
        std::string manifest = "# test pictures\n";
        for (const auto& c : Cases)
            manifest += std::string("Pictures/") + c.name + " " + c.emoji + "\n";
        workspace->WriteManifest("pictures", manifest);
        result = workspace->Generate();
    }
    static void TearDownTestSuite() { workspace.reset(); }
    // A fatal failure here makes GoogleTest skip the test body, so after a failed run no test
    // tries to load pictures that were not made.
    void SetUp() override { ASSERT_EQ(result.exitCode, 0) << result.output; }

    static LoadedPicture Load(const std::string& file) {
        return LoadedPicture(workspace->Output("Pictures/" + file));
    }

    // Generated once for the suite: every test reads the same three pictures.
    static inline std::unique_ptr<MediaWorkspace> workspace;
    static inline MediaGen::ProcessResult result;
};

// Half alpha or more counts as drawn, which keeps the faint pixels of a smoothed edge out of the
// colour and brightness checks.
bool Opaque(const LoadedPicture::Pixel& p) {
    return p[3] >= 128;
}

TEST_F(MediaPictures, AllThreeAreTheFontsGlyphSize) {
    for (const auto& c : Cases)
        for (const char* suffix : {".png", "_shadow.png", "_tint.png"}) {
            const LoadedPicture picture = Load(c.name + std::string(suffix));
            EXPECT_EQ(picture.Width(), 136) << c.name << suffix;
            EXPECT_EQ(picture.Height(), 128) << c.name << suffix;
        }
}

TEST_F(MediaPictures, MainPictureIsInColourOnATransparentGround) {
    for (const auto& c : Cases) {
        const LoadedPicture main = Load(c.name + std::string(".png"));
        long opaque = 0, coloured = 0;
        for (const auto& p : main.Pixels()) {
            if (!Opaque(p)) continue;
            ++opaque;
            // The gap between the largest and smallest channel is 0 for grey; a pixel of 200, 60,
            // 50 has a gap of 150 and counts as coloured.
            if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 40) ++coloured;
        }
        // At 136 by 128 a picture has 17408 pixels, so more than 4352 have to be drawn and at
        // least one has to stay below half alpha.
        EXPECT_GT(opaque, main.Width() * main.Height() / 4) << c.name << " draws too little";
        EXPECT_LT(opaque, main.Width() * main.Height()) << c.name << " has no transparent ground";
        EXPECT_GT(coloured, opaque / 5) << c.name << " is mostly grey";
    }
}

TEST_F(MediaPictures, ShadowIsDarkExactlyWhereTheGlyphIs) {
    for (const auto& c : Cases) {
        const LoadedPicture main = Load(c.name + std::string(".png"));
        const LoadedPicture shadow = Load(c.name + std::string("_shadow.png"));
        ASSERT_EQ(main.Pixels().size(), shadow.Pixels().size());
        for (size_t i = 0; i < main.Pixels().size(); ++i) {
            const auto& s = shadow.Pixels()[i];
            // Alpha has to match exactly, edges included; the fatal form stops the test at the
            // first bad pixel instead of reporting thousands.
            ASSERT_EQ(s[3], main.Pixels()[i][3]) << c.name << " pixel " << i;
            if (Opaque(s)) {
                ASSERT_LT(LoadedPicture::Luma(s), 60) << c.name << " pixel " << i;
            }
        }
    }
}

TEST_F(MediaPictures, TintIsLightGreyscaleThatKeepsTheShading) {
    for (const auto& c : Cases) {
        const LoadedPicture main = Load(c.name + std::string(".png"));
        const LoadedPicture tint = Load(c.name + std::string("_tint.png"));
        ASSERT_EQ(main.Pixels().size(), tint.Pixels().size());
        std::vector<double> lumas;
        for (size_t i = 0; i < tint.Pixels().size(); ++i) {
            const auto& t = tint.Pixels()[i];
            ASSERT_EQ(t[3], main.Pixels()[i][3]) << c.name << " pixel " << i;
            ASSERT_TRUE(t[0] == t[1] && t[1] == t[2]) << c.name << " pixel " << i << " is not grey";
            if (Opaque(t)) lumas.push_back(t[0]);
        }
        // The median and the two ends read below need at least one drawn pixel.
        ASSERT_FALSE(lumas.empty());
        std::sort(lumas.begin(), lumas.end());
        // Light enough that a tint shows as its own colour...
        EXPECT_GT(lumas[lumas.size() / 2], 200) << c.name;
        // ...with the shading still there to show the shape.
        EXPECT_GT(lumas.back() - lumas.front(), 60) << c.name;
    }
}

} // namespace
