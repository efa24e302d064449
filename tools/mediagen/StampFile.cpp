/*
 * Remembers a fingerprint for each output in a text file of "fingerprint output" lines, read once
 * on construction and rewritten only by Save, so a Set without a later Save is lost.
 */
#include "tools/mediagen/StampFile.h"

#include "tools/mediagen/TempOutput.h"

#include <fstream>
#include <stdexcept>

namespace MediaGen {

StampFile::StampFile(std::filesystem::path path) : file(std::move(path)) {
    std::ifstream in(file);
    std::string fingerprint, output;
    // A damaged stamp file only costs regeneration, so anything unreadable is dropped.
    while (in >> fingerprint && std::getline(in >> std::ws, output))
        entries[output] = fingerprint;
}

// The pointer leads into entries: a later Set for the same output changes the string behind it.
const std::string* StampFile::Find(const std::string& output) const {
    const auto it = entries.find(output);
    return it == entries.end() ? nullptr : &it->second;
}

void StampFile::Set(const std::string& output, std::string fingerprint) {
    entries[output] = std::move(fingerprint);
}

void StampFile::Save() const {
    TempOutput temp(file);
    {
        // The inner block closes the stream before Commit.
        std::ofstream out(temp.Path());
        for (const auto& [output, fingerprint] : entries)
            out << fingerprint << ' ' << output << '\n';
        // Buffered text goes out now, so a failed write shows in the check below.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.Path().string());
    }
    temp.Commit();
}

} // namespace MediaGen
