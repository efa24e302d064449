/*
 * Turns a manifest line into a job that renders an SVG drawing to a PNG with rsvg-convert.
 * FromLine validates the fields and resolves the drawing against the manifest's folder, so the
 * other methods can rely on a bounded width and a full path. Recipe gathers what the picture
 * depends on, Check confirms the drawing exists, and Generate renders into a TempOutput that is
 * committed only on success.
 */
#include "tools/mediagen/VectorJob.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/ProcessRunner.h"
#include "tools/mediagen/ResourcePath.h"
#include "tools/mediagen/TempOutput.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace MediaGen {

namespace {
constexpr const char* Form = "expected \"RESOURCE_PATH DRAWING.svg WIDTH\"";

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened reads as empty, so Recipe doesn't throw for a missing drawing;
    // Check is what reports it.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

std::unique_ptr<MediaJob> VectorJob::FromLine(const ManifestLine& line) {
    // Fields are split on whitespace, so neither path can contain a space; a fourth field is an
    // error rather than being ignored.
    std::istringstream fields(line.text);
    std::string path, drawing, widthText, extra;
    fields >> path >> drawing >> widthText;
    if (drawing.empty()) throw ManifestError(line, std::string(Form) + ", the drawing is missing");
    if (widthText.empty()) throw ManifestError(line, std::string(Form) + ", the width is missing");
    if (fields >> extra)
        throw ManifestError(line, std::string(Form) + ", found more after the width: \"" + extra + "\"");
    path = ResourcePath::Check(path, line);
    // The drawing's name goes through the same rule as an output's: it may not leave the
    // manifest's folder.
    drawing = ResourcePath::Check(drawing, line);
    if (!drawing.ends_with(".svg"))
        throw ManifestError(line, "the drawing \"" + drawing + "\" is not an .svg file");
    int width = 0;
    const auto [end, error] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
    // from_chars stops at the first character that isn't a digit, so "512px" parses as 512 but
    // leaves end before the "px" and is refused. Comparing end with the end of the text catches
    // this.
    if (error != std::errc() || end != widthText.data() + widthText.size() || width < 1 || width > MaxWidth)
        throw ManifestError(line, "the width \"" + widthText +
                                      "\" is not a whole number of pixels from 1 to " +
                                      std::to_string(MaxWidth));
    return std::make_unique<VectorJob>(line, path, line.file.parent_path() / drawing, width);
}

VectorJob::VectorJob(ManifestLine origin, std::string resourcePath, std::filesystem::path file, int w)
    : MediaJob(std::move(origin), std::move(resourcePath)), drawing(std::move(file)), width(w) {
}

std::vector<std::string> VectorJob::Outputs() const {
    return {ResourcePath() + ".png"};
}

std::string VectorJob::Recipe(const Toolbox& tools) const {
    // The drawing's text is part of the recipe, so editing it redraws the picture; so are
    // the drawings beside it that it places (href="part.svg"), as a whole made of parts.
    const std::string text = ReadWhole(drawing);
    // The leading tag, the program's path and the width are included because a change in any of
    // them must change the recipe even when the drawing stays the same.
    std::string recipe = "vector 1\n" + tools.rsvg.string() + "\n" + std::to_string(width) + "\n" + text;
    static const std::string mark = "href=\"";
    // Searches for the attribute text rather than parsing XML, so xlink:href="part.svg" matches as
    // well.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        const size_t begin = at + mark.size(), end = text.find('"', begin);
        if (end == std::string::npos) break;
        const std::string part = text.substr(begin, end - begin);
        // Only a bare .svg name counts as a part: href="#shape" and anything with a slash are
        // skipped. The name goes in before the contents, so pointing to another part changes the
        // recipe even if both files hold the same text.
        if (part.ends_with(".svg") && part.find('/') == std::string::npos)
            recipe += "\n" + part + "\n" + ReadWhole(drawing.parent_path() / part);
    }
    return recipe;
}

void VectorJob::Check(const Toolbox&) const {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(drawing, ignored))
        throw ManifestError(Origin(), "the drawing " + drawing.string() + " does not exist");
}

void VectorJob::Generate(const Toolbox& tools) const {
    // If the run throws or the exit code isn't 0, leaving this scope removes the temporary and
    // keeps any earlier picture.
    TempOutput picture(tools.outDir / Outputs().front());
    const auto result =
        ProcessRunner::Run(tools.rsvg, {"--width", std::to_string(width), "--keep-aspect-ratio", "--format",
                                        "png", "--output", picture.Path().string(), drawing.string()});
    if (result.exitCode != 0)
        throw std::runtime_error("rsvg-convert failed on " + drawing.string() + " (exit " +
                                 std::to_string(result.exitCode) + "): " + result.output);
    picture.Commit();
}

} // namespace MediaGen
