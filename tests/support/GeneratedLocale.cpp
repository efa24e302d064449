/*
 * Compiles a German locale with the localedef tool into a temporary folder and hands out its path.
 * The first call to Folder does the work by constructing a static object. Later calls reuse its
 * result, and the folder goes when that object is destroyed at program exit.
 */
#include "GeneratedLocale.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Compiled {
    fs::path folder;
    std::string error;

    Compiled() {
        const fs::path dir = fs::temp_directory_path() / ("zandor-locale-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string cmd = "localedef -c -i de_DE -f UTF-8 '" + (dir / GeneratedLocale::Name).string() +
                                "' > '" + (dir / "localedef.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        // Success needs both a zero status and the LC_NUMERIC output on disk.
        if (status != 0 || !fs::exists(dir / GeneratedLocale::Name / "LC_NUMERIC")) {
            error =
                "localedef could not compile de_DE (the Debian package locales holds its sources): " + cmd;
            std::error_code ignored;
            fs::remove_all(dir, ignored);
            return;
        }
        folder = dir;
    }
    ~Compiled() {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
};

} // namespace

fs::path GeneratedLocale::Folder(std::string& error) {
    static Compiled compiled;
    error = compiled.error;
    return compiled.folder;
}
