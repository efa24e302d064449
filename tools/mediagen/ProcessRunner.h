#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace MediaGen {

struct ProcessResult {
    int exitCode = -1;  // the exit status, or 128 + the signal that ended the process
    std::string output; // standard output and standard error together
};

// Runs a program with an argument vector, never through a shell, so manifest text in an
// argument stays one argument whatever quotes or metacharacters it holds. Standard input
// is empty; the locale is fixed to C.UTF-8 so numbers are read with a '.' and text as
// UTF-8 whatever the builder's locale is. Safe to call from several threads at once.
class ProcessRunner {
public:
    static ProcessResult Run(const std::filesystem::path& program, const std::vector<std::string>& args);
};

} // namespace MediaGen
