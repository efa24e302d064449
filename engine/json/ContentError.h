#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A content file that cannot be used as it stands. The message always names the
// file and where in it (a JSON pointer, or a line and column for a syntax error).
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string where, std::string problem)
        : std::runtime_error(file + ": " + where + ": " + problem), file(std::move(file)),
          where(std::move(where)), problem(std::move(problem)) {}

    const std::string file;
    const std::string where;
    const std::string problem;
};

} // namespace Engine
