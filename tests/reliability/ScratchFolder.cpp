/*
 * Makes a uniquely named temporary folder and removes it with its contents on destruction.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <stdexcept>

ScratchFolder::ScratchFolder(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("zandor-" + purpose + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder from " + pattern);
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
