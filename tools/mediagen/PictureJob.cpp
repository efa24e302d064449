/*
 * Turns a manifest line of a path and an emoji into a job that writes three PNG files. FromLine
 * parses the line and picks one code point to stand for the emoji; Check asks the font about that
 * code point alone, while Generate draws the whole emoji text. The drawing goes through the
 * renderer held by the toolbox.
 */
#include "tools/mediagen/PictureJob.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/PictureRenderer.h"
#include "tools/mediagen/PictureVariants.h"
#include "tools/mediagen/ResourcePath.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/Utf8.h"

#include <cstdio>
#include <sstream>

namespace MediaGen {

namespace {
// Selectors and joiners only shape the code point before them; the picture is the
// first code point that is none of these.
bool IsModifier(char32_t c) {
    // U+FE0E and U+FE0F are the text and emoji variation selectors, U+200D is the zero-width
    // joiner.
    return c == 0xFE0E || c == 0xFE0F || c == 0x200D;
}

// Four digits at least, more when needed: 0x2764 gives "U+2764", 0x1F436 gives "U+1F436".
std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}
} // namespace

std::unique_ptr<MediaJob> PictureJob::FromLine(const ManifestLine& line) {
    std::istringstream fields(line.text);
    std::string path, emoji, extra;
    fields >> path >> emoji;
    if (emoji.empty()) throw ManifestError(line, "expected \"RESOURCE_PATH EMOJI\", the emoji is missing");
    if (fields >> extra)
        throw ManifestError(line, "expected \"RESOURCE_PATH EMOJI\", found more after the emoji: \"" + extra +
                                      "\"");
    path = ResourcePath::Check(path, line);
    const auto codePoints = Utf8::Decode(emoji);
    // Zero means no base found yet; U+2764 U+FE0F gives U+2764.
    char32_t base = 0;
    for (char32_t c : *codePoints)
        if (!IsModifier(c)) {
            base = c;
            break;
        }
    if (base == 0) throw ManifestError(line, "the emoji \"" + emoji + "\" holds only selectors and joiners");
    return std::make_unique<PictureJob>(line, path, emoji, base);
}

PictureJob::PictureJob(ManifestLine origin, std::string resourcePath, std::string emojiText, char32_t base)
    : MediaJob(std::move(origin), std::move(resourcePath)), emoji(std::move(emojiText)), baseCodePoint(base) {
}

// The order matters: Generate picks its files from this list by position.
std::vector<std::string> PictureJob::Outputs() const {
    return {ResourcePath() + ".png", ResourcePath() + "_shadow.png", ResourcePath() + "_tint.png"};
}

// Holds the full emoji text, not the base code point, so two sequences that share a base still get
// different recipes.
std::string PictureJob::Recipe(const Toolbox& tools) const {
    return "picture 1\n" + tools.pictures->Identity() + "\n" + PictureVariants::Recipe() + "\n" + emoji;
}

void PictureJob::Check(const Toolbox& tools) const {
    if (!tools.pictures->Provides(baseCodePoint))
        throw ManifestError(Origin(), "the emoji font has no picture for \"" + emoji + "\" (" +
                                          CodePointName(baseCodePoint) + ")");
}

void PictureJob::Generate(const Toolbox& tools) const {
    const Surface main = tools.pictures->Render(emoji);
    const Surface shadow = PictureVariants::Shadow(*main);
    const Surface tint = PictureVariants::Tint(*main);
    const auto outputs = Outputs();
    // All three pictures are saved before the first Commit, so a failed save throws while none has
    // been committed.
    TempOutput mainFile(tools.outDir / outputs[0]), shadowFile(tools.outDir / outputs[1]),
        tintFile(tools.outDir / outputs[2]);
    PictureRenderer::Save(*main, mainFile.Path());
    PictureRenderer::Save(*shadow, shadowFile.Path());
    PictureRenderer::Save(*tint, tintFile.Path());
    mainFile.Commit();
    shadowFile.Commit();
    tintFile.Commit();
}

} // namespace MediaGen
