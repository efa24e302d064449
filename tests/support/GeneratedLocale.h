#pragma once
#include <filesystem>
#include <string>

// A locale that writes a decimal comma (German, as many European devices are set up),
// compiled with localedef from the C library's locale sources into a folder of the test's
// own, so that a test can run under it without the machine having it installed: give the
// folder as LOCPATH and the name as LC_ALL. Compiled once per test program.
class GeneratedLocale {
public:
    static constexpr const char* Name = "de_DE.UTF-8";

    // The folder, or empty with the reason in `error` when it could not be made.
    static std::filesystem::path Folder(std::string& error);
};
