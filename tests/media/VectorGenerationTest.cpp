/*
 * Writes small SVG drawings into a workspace, has the generator render them and reads the PNGs
 * back. One test checks size, transparency and colour; the other runs the generator twice to see
 * that a change in a placed drawing reaches the drawing that places it. Circle supplies a drawing
 * in a given colour, and Centre samples the pixel that shows it.
 */
#include "LoadedPicture.h"
#include "MediaWorkspace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string Circle(const char* colour) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">"
                       "<circle cx=\"10\" cy=\"5\" r=\"4\" fill=\"") +
           colour + "\"/></svg>";
}

// A drawing made of another drawing beside it, as the pet's portrait is made of its parts.
constexpr const char* Whole = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">"
                              "<image href=\"part.svg\" x=\"0\" y=\"0\" width=\"20\" height=\"10\"/></svg>";

LoadedPicture::Pixel Centre(const LoadedPicture& p) {
    // Pixels are stored row by row: at 80 by 40 the centre is row 20, column 40, index 20 * 80 +
    // 40 = 1640.
    return p.Pixels()[size_t(p.Height() / 2) * size_t(p.Width()) + size_t(p.Width() / 2)];
}

TEST(MediaVectors, ADrawingIsRenderedAsWideAsAskedOnATransparentGround) {
    MediaWorkspace ws;
    std::ofstream(ws.Root() / "red.svg") << Circle("#ff0000");
    ASSERT_EQ(ws.WriteManifest("vectors", "Sprites/red red.svg 80\n"), ws.Root() / "vectors.txt");
    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const LoadedPicture picture(ws.Output("Sprites/red.png"));
    EXPECT_EQ(picture.Width(), 80);
    EXPECT_EQ(picture.Height(), 40) << "the height keeps the drawing's proportion";
    EXPECT_EQ(picture.Pixels().front()[3], 0) << "the corner is transparent";
    const auto centre = Centre(picture);
    EXPECT_EQ(centre[3], 255);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 50);
}

TEST(MediaVectors, ChangingAPartRedrawsTheDrawingsThatPlaceIt) {
    MediaWorkspace ws;
    std::ofstream(ws.Root() / "part.svg") << Circle("#ff0000");
    std::ofstream(ws.Root() / "whole.svg") << Whole;
    ws.WriteManifest("vectors", "Sprites/whole whole.svg 40\n");
    auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(Centre(LoadedPicture(ws.Output("Sprites/whole.png")))[0], 200);
    // Only the part changes, so looking at whole.svg and the manifest alone would leave the old
    // red picture. The temporary stream closes at the end of the statement, before the generator
    // reads the file.
    std::ofstream(ws.Root() / "part.svg") << Circle("#0000ff");
    run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto centre = Centre(LoadedPicture(ws.Output("Sprites/whole.png")));
    EXPECT_LT(centre[0], 50);
    EXPECT_GT(centre[2], 200);
}

} // namespace
