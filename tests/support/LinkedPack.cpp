/*
 * Mirrors the content pack into a sibling folder by hard links, lets a test read and replace
 * single files there, and deletes the folder on destruction.
 */
#include "LinkedPack.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

LinkedPack::LinkedPack(const std::string& name) {
    const fs::path pack = ZANDOR_CONTENT_DIR;
    // The process id keeps programs running at once apart; within one process, live packs need
    // different names.
    root = pack.parent_path() / (name + "-content-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(pack, root, fs::copy_options::recursive | fs::copy_options::create_hard_links);
}

LinkedPack::~LinkedPack() {
    std::error_code ec;
    fs::remove_all(root, ec);
}

void LinkedPack::Write(const std::string& path, const std::string& text) const {
    const auto file = root / path;
    fs::create_directories(file.parent_path());
    fs::remove(file); // a link: writing through it would change the pack
    std::ofstream(file) << text;
}

std::string LinkedPack::Read(const std::string& path) const {
    std::ifstream in(root / path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
