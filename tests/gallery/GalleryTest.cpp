#include "Picture.h"
#include "ScenarioTrace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each picture of the gallery shows: the scene that was on screen when it was taken.
struct Shot {
    const char* file;
    const char* scene;
};
const Shot Shots[] = {
    {"gallery-main.png", "RoomMain"},       {"gallery-social.png", "RoomMain"},
    {"gallery-chat.png", "RoomMain"},       {"gallery-star.png", "RoomMain"},
    {"gallery-fun.png", "RoomMain"},        {"gallery-loading.png", "RoomKitchen"},
    {"gallery-kitchen.png", "RoomKitchen"}, {"gallery-bathroom.png", "RoomBathroom"},
    {"gallery-memory.png", "Memory"},       {"gallery-cups.png", "Cups"},
    {"gallery-bingo.png", "Bingo"},         {"gallery-find.png", "Find"},
    {"gallery-match.png", "Match"},
};

class GalleryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("zandor-gallery-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        trace = std::make_unique<ScenarioTrace>("gallery/gallery.scn", std::vector<std::string>{}, dir);
        for (const auto& shot : Shots)
            if (fs::exists(dir / shot.file)) pictures[shot.file] = Picture::Load(dir / shot.file);
    }
    static void TearDownTestSuite() {
        trace.reset();
        pictures.clear();
        fs::remove_all(dir);
    }

    static inline fs::path dir;
    static inline std::unique_ptr<ScenarioTrace> trace;
    static inline std::map<std::string, Picture> pictures;
};

TEST_F(GalleryTest, EveryRoomMenuAndGameIsVisitedAndPictured) {
    ASSERT_EQ(trace->exitCode, 0);
    // The scenes come in the order the gallery visits them, each game left back to the room.
    size_t at = 0;
    for (const char* scene :
         {"RoomMain", "RoomKitchen", "RoomBathroom", "RoomMain", "Memory", "RoomMain", "Cups", "RoomMain",
          "Bingo", "RoomMain", "Find", "RoomMain", "Match", "RoomMain"})
        at = trace->Find(std::string("scene ") + scene, at) + 1;
    EXPECT_FALSE(trace->Has("warn"));
    for (const auto& shot : Shots)
        EXPECT_TRUE(pictures.contains(shot.file)) << shot.file;
}

TEST_F(GalleryTest, PicturesAreWholeScreensWithSomethingDrawnOnThem) {
    for (const auto& [file, p] : pictures) {
        SCOPED_TRACE(file);
        EXPECT_EQ(p.width, 720);
        EXPECT_EQ(p.height, 1280);
        // Not a cleared screen: something stands out from the colour that covers most of
        // it (the loading screen is the plainest, with its paws).
        std::map<uint32_t, size_t> counts;
        for (size_t i = 0; i < p.pixels.size(); i += 7)
            ++counts[p.pixels[i]];
        size_t most = 0, total = 0;
        for (const auto& [colour, n] : counts) {
            most = std::max(most, n);
            total += n;
        }
        EXPECT_LT(double(most) / double(total), 0.99);
        EXPECT_GT(counts.size(), 16u);
    }
}

TEST_F(GalleryTest, DifferentScreensLookDifferent) {
    // Every picture shows another screen, so each pair differs over a visible part of it
    // (a menu, a selected bar, a room, a board), not only where the pet happens to move.
    for (size_t i = 0; i < std::size(Shots); ++i)
        for (size_t j = i + 1; j < std::size(Shots); ++j) {
            const auto a = pictures.find(Shots[i].file), b = pictures.find(Shots[j].file);
            if (a == pictures.end() || b == pictures.end()) continue;
            EXPECT_GT(a->second.ShareDiffering(b->second), 0.02) << Shots[i].file << " and " << Shots[j].file;
        }
}

TEST_F(GalleryTest, TheRoomsKeepTheHudAndTheGamesHaveTheScreenToThemselves) {
    // The need bars' pictures stand along the bottom of the rooms and their menus; the games
    // are entered without the footer, so those places show the game's own screen.
    const auto main = pictures.find("gallery-main.png");
    ASSERT_NE(main, pictures.end());
    auto iconsShare = [&](const Picture& p) {
        size_t same = 0, n = 0;
        for (int cx : {90, 270, 450, 630})
            for (int y = 1155; y < 1205; ++y)
                for (int x = cx - 25; x < cx + 25; ++x, ++n)
                    same += !Picture::Distinct(p.At(x, y), main->second.At(x, y));
        return double(same) / double(n);
    };
    for (const auto& shot : Shots) {
        const auto p = pictures.find(shot.file);
        if (p == pictures.end() || std::string(shot.file) == "gallery-loading.png") continue;
        if (std::string(shot.scene).starts_with("Room"))
            EXPECT_GT(iconsShare(p->second), 0.9) << shot.file;
        else
            EXPECT_LT(iconsShare(p->second), 0.6) << shot.file;
    }
}

} // namespace
