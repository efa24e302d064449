/*
 * Turns a manifest's bytes into trimmed, numbered lines. Read loads the whole file and hands it to
 * Parse, which cuts it at newlines, checks the encoding, strips comments and drops what is left
 * empty. The helpers work on views into that content, and only the lines that are kept become
 * strings of their own.
 */
#include "tools/mediagen/ManifestReader.h"

#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/Utf8.h"

#include <fstream>
#include <iterator>

namespace MediaGen {

namespace {
// Counting '\r' as a blank lets Trim remove the rest of a Windows line ending.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view StripComment(std::string_view line, ManifestReader::Comments comments) {
    if (comments == ManifestReader::Comments::WholeLine) {
        const std::string_view text = ManifestReader::Trim(line);
        return text.starts_with('#') ? std::string_view() : line;
    }
    // In "C#4:1 # tune" the first '#' follows a letter and stays; the second follows a blank and
    // cuts the line.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}
} // namespace

std::string_view ManifestReader::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<ManifestLine> ManifestReader::Read(const std::filesystem::path& file, Comments comments) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ManifestError(file, 0, "cannot read the manifest");
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(file, content, comments);
}

std::vector<ManifestLine> ManifestReader::Parse(const std::filesystem::path& file, std::string_view content,
                                                Comments comments) {
    std::vector<ManifestLine> lines;
    // Some editors start UTF-8 files with a byte order mark; it is not part of the text.
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    int number = 0;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        std::string_view raw = content.substr(0, end);
        // The last line may lack a newline. Without the npos case end + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        // Counted before anything is skipped, so numbers match what an editor shows.
        ++number;
        if (!Utf8::Decode(raw)) throw ManifestError(file, number, "the line is not valid UTF-8");
        const std::string_view text = Trim(StripComment(raw, comments));
        if (!text.empty()) lines.push_back({file, number, std::string(text)});
    }
    return lines;
}

} // namespace MediaGen
