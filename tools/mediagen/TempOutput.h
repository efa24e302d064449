#pragma once
#include <filesystem>

namespace MediaGen {

// A file written beside its final place and moved there only when complete, so a
// failed or interrupted generation never leaves a half-written picture or clip where
// the game would load it. The temporary keeps the final extension because sox picks
// the format from it. Without Commit, the temporary is removed.
class TempOutput {
public:
    explicit TempOutput(std::filesystem::path finalPath);
    ~TempOutput();
    TempOutput(const TempOutput&) = delete;
    TempOutput& operator=(const TempOutput&) = delete;

    const std::filesystem::path& Path() const { return temp; }
    const std::filesystem::path& FinalPath() const { return final; }
    void Commit();

private:
    std::filesystem::path final;
    std::filesystem::path temp;
    bool committed = false;
};

} // namespace MediaGen
