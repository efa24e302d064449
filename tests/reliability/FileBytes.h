#pragma once
#include <filesystem>
#include <string>

// Whole files as bytes, for damaging them and for checking that what was kept is what was there.
class FileBytes {
public:
    static std::string Read(const std::filesystem::path& file);
    static void Write(const std::filesystem::path& file, const std::string& bytes);
};
