/*
 * Reads and writes whole files in binary mode, so bytes pass unchanged; writing replaces the old
 * content, and a file that cannot be opened reads as empty.
 */
#include "FileBytes.h"

#include <fstream>
#include <iterator>

std::string FileBytes::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void FileBytes::Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}
