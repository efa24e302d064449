/*
 * Picks a hidden temporary name in the output's own folder, creating that folder first, and
 * renames the file over the final path on Commit. The destructor deletes it if that never
 * succeeded.
 */
#include "tools/mediagen/TempOutput.h"

#include <atomic>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace MediaGen {

namespace {
std::atomic<unsigned> counter{0};
}

TempOutput::TempOutput(std::filesystem::path finalPath) : final(std::move(finalPath)) {
    std::filesystem::create_directories(final.parent_path());
    // The process id separates concurrent runs and the counter separates outputs within one:
    // a/b.wav might become a/.b.tmp-812-0.wav.
    const std::string unique = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    temp = final.parent_path() / ("." + final.stem().string() + unique + final.extension().string());
}

TempOutput::~TempOutput() {
    if (!committed) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
}

void TempOutput::Commit() {
    std::error_code error;
    std::filesystem::rename(temp, final, error);
    if (error)
        throw std::runtime_error("cannot move " + temp.string() + " to " + final.string() + ": " +
                                 error.message());
    committed = true;
}

} // namespace MediaGen
