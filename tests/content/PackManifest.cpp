/*
 * Reads the media manifests of a content root and answers which resource paths they cover. The
 * constructor does all the reading: it parses the files kind by kind, checks each line, and then
 * indexes the paths for HasPicture and HasClip. Mistakes in a manifest are gathered in `problems`
 * instead of stopping the read, so one pass reports them all. GeneratedFiles works from the parsed
 * entries and never looks at the disk.
 */
#include "PackManifest.h"

#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace {
// Carriage returns count as blanks, so a manifest with Windows line endings parses the same. Text
// that is all blanks gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A '#' opens a comment at the start of a line or after a blank.
std::string StripComment(const std::string& line) {
    // The blank is required so that a '#' inside a word survives: "C#4" is kept whole, while "C4 #
    // low" is cut after the blank.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

int CountOf(const std::string& text, char c) {
    int n = 0;
    for (char x : text)
        n += x == c;
    return n;
}

// Checks a recipe's kind and how many arguments it takes; the generator checks the values.
std::string RecipeProblem(const std::string& recipe) {
    static const std::map<std::string, size_t> arguments{
        {"tone", 2}, {"chord", 2}, {"noise", 1}, {"sweep", 3}, {"melody", 1}};
    const auto words = Words(recipe);
    // Must come before the checks below, which read words[0].
    if (words.empty()) return "no sound recipe";
    // Notes, songs and recordings are written more freely; their own tests check them.
    for (const char* free : {"trumpet", "bell", "piano", "song"})
        if (words[0] == free) return words.size() > 1 ? "" : words[0] + " needs its notes";
    if (words[0] == "recording")
        return words.size() == 2 || words.size() == 3 ? "" : "recording takes a file";
    const auto kind = arguments.find(words[0]);
    if (kind == arguments.end()) return "unknown sound kind \"" + words[0] + "\"";
    // The kind itself is one of the words, so a sweep with its 3 arguments has 4.
    if (words.size() != kind->second + 1)
        return words[0] + " takes " + std::to_string(kind->second) + " arguments";
    // Each note has one colon and commas only stand between notes: "A4:1,B4:2" has two colons and
    // one comma, so 2 equals 1 + 1.
    if (words[0] == "melody" && CountOf(words[1], ':') != CountOf(words[1], ',') + 1)
        return "a melody is NOTE:SECONDS,NOTE:SECONDS,...";
    // An empty string means the recipe is accepted; the caller reports anything else.
    return "";
}
} // namespace

PackManifest::PackManifest(const std::filesystem::path& contentRoot) {
    // Any folder under media/ may hold more manifests of each kind; every one of them writes
    // into the same pack, so a path made by two of them is a collision.
    std::map<std::string, std::string> owners;
    const auto read = [&](const std::filesystem::path& file, const std::string& kind) {
        auto& into = kind == "pictures.txt" ? pictures : kind == "voice.txt" ? voice : sounds;
        const bool piped = kind != "pictures.txt";
        const auto name = file.lexically_relative(contentRoot).string();
        std::ifstream in(file);
        if (!in) {
            problems.push_back(name + ": cannot be read");
            return;
        }
        int number = 0;
        for (std::string raw; std::getline(in, raw);) {
            // Counted before blank and comment lines are skipped, so the reported number is the
            // line's place in the file.
            ++number;
            const auto text = Trim(StripComment(raw));
            if (text.empty()) continue;
            const std::string where = name + ":" + std::to_string(number) + ": ";
            Entry entry{"", "", number};
            if (piped) {
                // Only the first bar separates; later ones stay in the rest of the entry.
                const auto bar = text.find('|');
                if (bar == std::string::npos) {
                    problems.push_back(where + "expected \"RESOURCE_PATH | ...\"");
                    continue;
                }
                entry.path = Trim(text.substr(0, bar));
                entry.rest = Trim(text.substr(bar + 1));
            } else {
                const auto words = Words(text);
                if (words.size() != 2) {
                    problems.push_back(where + "expected \"RESOURCE_PATH EMOJI\"");
                    continue;
                }
                entry.path = words[0];
                entry.rest = words[1];
            }
            // From here on a problem is reported but the entry is still stored, so a lookup of the
            // path does not fail as well. Only lines that cannot be split into two parts are
            // dropped.
            if (!Engine::Resources::IsSafePath(entry.path) || entry.path.find(' ') != std::string::npos)
                problems.push_back(where + "\"" + entry.path + "\" is not a resource path inside the pack");
            if (entry.rest.empty()) problems.push_back(where + "nothing after the path");
            if (kind == "sounds.txt")
                if (auto problem = RecipeProblem(entry.rest); !problem.empty())
                    problems.push_back(where + problem);
            // Voice and sounds both write .wav files; pictures are kept apart by their extension.
            const std::string made = piped ? entry.path + ".wav" : entry.path + ".png";
            // emplace leaves an existing owner in place, so a third line making the same file is
            // also reported against the first.
            if (auto [it, fresh] = owners.emplace(made, name + ":" + std::to_string(number)); !fresh)
                problems.push_back(where + "\"" + entry.path + "\" is made at " + it->second + " too");
            into.push_back(entry);
        }
    };
    std::vector<std::filesystem::path> manifests;
    // Iterating over a directory that does not exist would throw; with this check, a root without
    // media/ ends up as three "missing" problems.
    if (std::filesystem::is_directory(contentRoot / "media"))
        for (const auto& f : std::filesystem::recursive_directory_iterator(contentRoot / "media"))
            if (f.is_regular_file()) manifests.push_back(f.path());
    // Directory iteration has no fixed order. Sorting keeps the entries, the messages and the
    // choice of first owner the same on every machine.
    std::sort(manifests.begin(), manifests.end());
    for (const char* kind : {"pictures.txt", "voice.txt", "sounds.txt"}) {
        // Only the manifest directly under media/ is required; those in deeper folders are
        // optional.
        if (!std::filesystem::is_regular_file(contentRoot / "media" / kind))
            problems.push_back("media/" + std::string(kind) + ": missing");
        for (const auto& file : manifests)
            if (file.filename() == kind) read(file, kind);
    }
    for (const auto& p : pictures)
        picturePaths.insert(p.path);
    for (const auto* list : {&voice, &sounds})
        for (const auto& c : *list)
            clipPaths.insert(c.path);
}

bool PackManifest::HasPicture(const std::string& path) const {
    if (picturePaths.contains(path)) return true;
    // "Sprites/cat_shadow" is covered when "Sprites/cat" is listed. The size check rejects a path
    // that is nothing but the suffix, which would leave an empty name to look up.
    for (const std::string suffix : {"_shadow", "_tint"})
        if (path.size() > suffix.size() && path.ends_with(suffix) &&
            picturePaths.contains(path.substr(0, path.size() - suffix.size())))
            return true;
    return false;
}

bool PackManifest::HasClip(const std::string& path) const {
    return clipPaths.contains(path);
}

// A picture stands for three files and a clip for one, so 2 pictures and 3 clips give 9 paths.
std::vector<std::string> PackManifest::GeneratedFiles() const {
    std::vector<std::string> files;
    for (const auto& p : pictures)
        for (const char* suffix : {".png", "_shadow.png", "_tint.png"})
            files.push_back(p.path + suffix);
    for (const auto* list : {&voice, &sounds})
        for (const auto& c : *list)
            files.push_back(c.path + ".wav");
    return files;
}
