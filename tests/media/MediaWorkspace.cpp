/*
 * Gives each media test a folder of its own and runs the generator in it. Writing a manifest also
 * records its command-line option, and a run passes on all those recorded so far, so manifests
 * must be written before the run that needs them.
 */
#include "MediaWorkspace.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

MediaWorkspace::MediaWorkspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zandor-media-XXXXXX").string();
    // mkdtemp fills in the X's in place, so the pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    root = pattern;
}

MediaWorkspace::~MediaWorkspace() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path MediaWorkspace::WriteManifest(const std::string& kind, const std::string& content) {
    const auto file = root / (kind + ".txt");
    std::ofstream(file, std::ios::binary) << content;
    const std::string flag = "--" + kind;
    // Writing a kind again replaces its file but must not pass its option twice.
    if (std::find(manifestArgs.begin(), manifestArgs.end(), flag) == manifestArgs.end())
        manifestArgs.insert(manifestArgs.end(), {flag, file.string()});
    return file;
}

MediaGen::ProcessResult MediaWorkspace::Generate(const std::vector<std::string>& extra) const {
    std::vector<std::string> args{"--out",    Out().string(),
                                  "--stamps", (root / "entries.stamps").string(),
                                  "--font",   ZANDOR_EMOJI_FONT,
                                  "--espeak", ZANDOR_ESPEAK_NG,
                                  "--sox",    ZANDOR_SOX,
                                  "--rsvg",   ZANDOR_RSVG,
                                  "--jobs",   "2"};
    args.insert(args.end(), manifestArgs.begin(), manifestArgs.end());
    args.insert(args.end(), extra.begin(), extra.end());
    return MediaGen::ProcessRunner::Run(ZANDOR_MEDIAGEN, args);
}

std::vector<std::string> MediaWorkspace::OutputFiles() const {
    std::vector<std::string> files;
    std::error_code ignored;
    if (!std::filesystem::exists(Out(), ignored)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Out()))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), Out()).string());
    // Directory order is unspecified; sorting lets tests compare whole lists.
    std::sort(files.begin(), files.end());
    return files;
}
