/*
 * Runs the media generator as a process of its own on small manifests in scratch folders, and
 * judges it by its exit code, its printed text and the files it leaves. The tests go from refused
 * lines and skipped text through missing and failing tools to rebuilding and a shared cache. A
 * workspace keeps its manifests, outputs and stamps between runs, so in the rebuilding tests the
 * order of the runs matters.
 */
#include "MediaWorkspace.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace {

struct BadLine {
    const char* kind;
    const char* content;
    int line;
    const char* says;
};

// Each manifest has a good line before the bad one, so the test also shows that one bad
// line stops the whole run before anything is made.
const BadLine BadLines[] = {
    {"pictures", "Pictures/ok \U0001F34E\nPictures/bad\n", 2, "the emoji is missing"},
    {"pictures", "Pictures/ok \U0001F34E\n../escape \U0001F34E\n", 2, "\"..\""},
    {"pictures", "Pictures/ok \U0001F34E\nPictures/../../escape \U0001F34E\n", 2, "\"..\""},
    {"pictures", "Pictures/ok \U0001F34E\n/tmp/absolute \U0001F34E\n", 2, "absolute"},
    {"pictures", "Pictures/ok \U0001F34E\nPictures/two \U0001F34E \U0001F34C\n", 2,
     "found more after the emoji"},
    {"pictures", "Pictures/ok \U0001F34E\n\nPictures/letter A\n", 3, "no picture for \"A\" (U+0041)"},
    {"pictures", "Pictures/ok \U0001F34E\nPictures/ok_shadow \U0001F34C\n", 2,
     "makes Pictures/ok_shadow.png, which"},
    {"voice", "ok | Hello\nnobar Hello\n", 2, "'|' is missing"},
    {"voice", "ok | Hello\nempty |   \n", 2, "text to speak is missing"},
    {"voice", "ok | Hello\nwith space | Hello\n", 2, "may hold only letters"},
    {"voice", "ok | Hello\n\xff\xfe | Hello\n", 2, "not valid UTF-8"},
    {"voice", "same | one\n# again:\nsame | two\n", 3, "makes same.wav, which"},
    {"sounds", "ok | tone 440 0.5\nshort | tone 440\n", 2, "tone takes 2 arguments"},
    {"sounds", "ok | tone 440 0.5\nnan | tone abc 1\n", 2, "\"abc\" is not a number"},
    {"sounds", "ok | tone 440 0.5\nzero | tone 440 0\n", 2, "the length 0 s is outside"},
    {"sounds", "ok | tone 440 0.5\nhigh | tone 99999 1\n", 2, "the frequency 99999 Hz is outside"},
    {"sounds", "ok | tone 440 0.5\nkind | warble 1\n", 2, "unknown sound kind \"warble\""},
    {"sounds", "ok | tone 440 0.5\nnote | melody C4:0.2,H4:0.5\n", 2, "the note \"H4\""},
    {"sounds", "ok | tone 440 0.5\npair | melody C4-0.5\n", 2, "is not NOTE:SECONDS"},
    {"sounds", "ok | tone 440 0.5\nchord | chord 440,,550 1\n", 2, "\"\" is not a number"},
    {"sounds", "ok | tone 440 0.5\nlong | melody C4:100,D4:100\n", 2, "more than 120 s"},
    {"vectors", "ok ok.svg 10\nbad ok.svg\n", 2, "the width is missing"},
    {"vectors", "ok ok.svg 10\nbad\n", 2, "the drawing is missing"},
    {"vectors", "ok ok.svg 10\nbad ok.svg 0\n", 2, "the width \"0\""},
    {"vectors", "ok ok.svg 10\nbad ok.svg 9999\n", 2, "the width \"9999\""},
    {"vectors", "ok ok.svg 10\nbad ok.svg wide\n", 2, "the width \"wide\""},
    {"vectors", "ok ok.svg 10\nbad ok.svg 10 more\n", 2, "found more after the width"},
    {"vectors", "ok ok.svg 10\nbad ../ok.svg 10\n", 2, "\"..\""},
    {"vectors", "ok ok.svg 10\nbad /etc/ok.svg 10\n", 2, "absolute"},
    {"vectors", "ok ok.svg 10\nbad ok.png 10\n", 2, "is not an .svg file"},
    {"vectors", "ok ok.svg 10\nbad missing.svg 10\n", 2, "does not exist"},
};

// A drawing the vector manifests' good lines can name.
constexpr const char* Drawing = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><circle "
                                "cx=\"5\" cy=\"5\" r=\"4\"/></svg>";

TEST(MediaManifest, BadLineFailsNamingFileAndLineAndMakesNothing) {
    for (const auto& bad : BadLines) {
        // A fresh workspace for each case keeps earlier manifests out of the run and lets the
        // check for no outputs start from an empty folder.
        MediaWorkspace ws;
        // The temporary stream closes at the end of the statement, so the drawing is fully written
        // before the generator starts. It is there for the other kinds too, which ignore it.
        std::ofstream(ws.Root() / "ok.svg") << Drawing;
        const auto manifest = ws.WriteManifest(bad.kind, bad.content);
        const auto run = ws.Generate();
        const std::string where = manifest.string() + ":" + std::to_string(bad.line) + ": ";
        EXPECT_NE(run.exitCode, 0) << bad.content;
        EXPECT_NE(run.output.find(where), std::string::npos) << "expected " << where << "\n" << run.output;
        EXPECT_NE(run.output.find(bad.says), std::string::npos) << "expected \"" << bad.says << "\"\n"
                                                                << run.output;
        EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{}) << bad.content;
    }
}

TEST(MediaManifest, EveryBadLineIsReportedNotJustTheFirst) {
    MediaWorkspace ws;
    const auto manifest = ws.WriteManifest("sounds", "a | tone 440\nb | tone 440 0.5\nc | hum 1\n");
    const auto run = ws.Generate();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find(manifest.string() + ":1: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(manifest.string() + ":3: "), std::string::npos) << run.output;
}

// The byte order mark stands before the first "#": if it were kept, that line would be read as an
// entry and fail. The "#" in C#5 follows a letter and belongs to the note, while the one before
// "two notes" follows spaces and starts a comment.
TEST(MediaManifest, CommentsBlankLinesAndEditorMarksAreSkippedButHashInsideAWordIsKept) {
    MediaWorkspace ws;
    ws.WriteManifest("sounds",
                     "\xEF\xBB\xBF# songs\r\n\n   \nAudio/tune | melody C#5:0.2,Db5:0.2   # two notes\r\n");
    const auto run = ws.Generate();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{"Audio/tune.wav"});
}

struct MissingTool {
    const char* option;
    const char* kind;
    const char* manifest;
    const char* package;
};

// Each manifest holds a single valid line that needs the tool in question, so the missing tool is
// the only reason for the run to fail.
TEST(MediaManifest, MissingToolNamesTheDebianPackage) {
    const MissingTool cases[] = {
        {"--font", "pictures", "p \U0001F34E\n", "fonts-noto-color-emoji"},
        {"--espeak", "voice", "v | Hello\n", "espeak-ng"},
        {"--festival", "voice", "v | Hello\n", "install the Debian package festival"},
        // Songs have words, said by the voice's tools.
        {"--festival", "sounds", "s | tone 440 1\n", "install the Debian package festival"},
        {"--sox", "sounds", "s | tone 440 1\n", "install the Debian package sox"},
    };
    for (const auto& c : cases) {
        MediaWorkspace ws;
        ws.WriteManifest(c.kind, c.manifest);
        // The extra option comes after the workspace's own and overrides it. Its path lies in the
        // new scratch folder, where nothing of that name was ever made.
        const auto run = ws.Generate({c.option, (ws.Root() / "not-installed").string()});
        EXPECT_NE(run.exitCode, 0) << c.option;
        EXPECT_NE(run.output.find(c.package), std::string::npos) << run.output;
    }
}

// EXPECT is used because ASSERT returns without a value, which a function with a result does not
// allow.
ino_t Inode(const std::filesystem::path& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0) << file;
    return st.st_ino;
}

// Outputs are replaced by renaming a finished file over them, so a new inode tells that
// an entry was made again and an unchanged one that it was left alone.
TEST(MediaBuild, OnlyChangedOrMissingEntriesAreMadeAgain) {
    MediaWorkspace ws;
    ws.WriteManifest("voice", "a | Apple\nb | Banana\n");
    ws.WriteManifest("sounds", "t | tone 440 0.5\nu | tone 660 0.5\n");
    ws.WriteManifest("pictures", "p \U0001F34E\n");
    ASSERT_EQ(ws.Generate().exitCode, 0);
    // These numbers from the first full run are what the later runs are compared with.
    const auto a = Inode(ws.Output("a.wav")), b = Inode(ws.Output("b.wav")), t = Inode(ws.Output("t.wav")),
               u = Inode(ws.Output("u.wav")), p = Inode(ws.Output("p.png"));
    const auto bSize = std::filesystem::file_size(ws.Output("b.wav"));

    // Nothing has changed since the first run, so the files must still be the same ones.
    ASSERT_EQ(ws.Generate().exitCode, 0);
    EXPECT_EQ(Inode(ws.Output("a.wav")), a);
    EXPECT_EQ(Inode(ws.Output("b.wav")), b);
    EXPECT_EQ(Inode(ws.Output("p.png")), p);

    // Both manifests are written anew, but only the entries b and u differ. That a and t keep
    // their files shows that the entry decides, not the age of its manifest.
    ws.WriteManifest("voice", "a | Apple\nb | A big yellow banana\n");
    ws.WriteManifest("sounds", "t | tone 440 0.5\nu | tone 660 0.75\n");
    // Only one of the files made from the entry p is removed; p.png stays, and the entry must
    // still count as unfinished.
    std::filesystem::remove(ws.Output("p_tint.png"));
    ASSERT_EQ(ws.Generate().exitCode, 0);
    EXPECT_EQ(Inode(ws.Output("a.wav")), a);
    EXPECT_EQ(Inode(ws.Output("t.wav")), t);
    EXPECT_NE(Inode(ws.Output("b.wav")), b);
    EXPECT_NE(Inode(ws.Output("u.wav")), u);
    // More words take longer to say, so a bigger file shows that the new text was spoken and not
    // just the old sound written again.
    EXPECT_GT(std::filesystem::file_size(ws.Output("b.wav")), bSize);
    EXPECT_TRUE(std::filesystem::exists(ws.Output("p_tint.png")));
}

TEST(MediaBuild, FailingToolLeavesNoFileAndTheNextRunRetries) {
    MediaWorkspace ws;
    const auto manifest = ws.WriteManifest("sounds", "Audio/beep | tone 440 0.5\n");
    // /bin/false does nothing and exits with a failure, so it stands for a sox that starts but
    // cannot do its work.
    const auto failed = ws.Generate({"--sox", "/bin/false"});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_NE(failed.output.find(manifest.string() + ":1: sox failed"), std::string::npos) << failed.output;
    // Not even a temporary file is left behind.
    EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{});

    // Without the extra option the real sox is used again, in the same workspace. The failed run
    // must not have marked the entry as done, or beep.wav would not appear now.
    const auto retried = ws.Generate();
    ASSERT_EQ(retried.exitCode, 0) << retried.output;
    EXPECT_EQ(ws.OutputFiles(), std::vector<std::string>{"Audio/beep.wav"});
}

} // namespace

// A second build tree with the same cache copies what the first made: its tools are never
// run (here they would fail), and the copies are the very files.
TEST(MediaBuild, AnotherTreeWithTheSameCacheCopiesInsteadOfMaking) {
    // Each workspace has its own outputs and stamps; only the cache folder, given to both runs, is
    // shared. It lies in the first one's root, which therefore has to live until the second run is
    // over.
    MediaWorkspace first, second;
    const auto cache = first.Root() / "cache";
    const std::string voice = "a | Apple\n", sounds = "t | tone 440 0.5\nb | bell C5:1\n";
    first.WriteManifest("voice", voice);
    first.WriteManifest("sounds", sounds);
    const auto made = first.Generate({"--cache", cache.string()});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    // Three entries: one from the voice manifest and two from the sounds.
    EXPECT_NE(made.output.find("3 generated, 0 from the cache"), std::string::npos) << made.output;

    second.WriteManifest("voice", voice);
    // The added entry u is not in the cache, so it needs the tools and fails. That proves they
    // really are unusable here, and that one failure does not keep the other three from being
    // copied.
    second.WriteManifest("sounds", sounds + "u | tone 660 0.5\n");
    const auto copied =
        second.Generate({"--cache", cache.string(), "--festival", "/bin/false", "--sox", "/bin/false"});
    EXPECT_NE(copied.output.find("0 generated, 3 from the cache, 0 up to date, 1 failed"), std::string::npos)
        << copied.output;
    for (const char* file : {"a.wav", "t.wav", "b.wav"}) {
        std::ifstream a(first.Output(file), std::ios::binary), b(second.Output(file), std::ios::binary);
        const std::string bytesA((std::istreambuf_iterator<char>(a)), {}),
            bytesB((std::istreambuf_iterator<char>(b)), {});
        // Two files that cannot be opened would both read as empty and compare equal, so emptiness
        // is ruled out first.
        EXPECT_FALSE(bytesA.empty()) << file;
        EXPECT_EQ(bytesA, bytesB) << file;
    }
}
