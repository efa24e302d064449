#pragma once
#include <sstream>
#include <string>
#include <vector>

// The parts of a text between its spaces: a phrase's words, or a pronunciation's sounds.
inline std::vector<std::string> SpaceSeparated(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string part; in >> part;)
        out.push_back(part);
    return out;
}
