#include "GeneratedLocale.h"

#include "Scripts/Constants/PlayerPrefsConstants.h"
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Keys = PlayerPrefsConstants;

// The executable started as a device set up for a language runs it: with `environment` in
// front, on a store that already holds needs saved with a point, as an earlier run wrote them.
// Returns the trace.
std::string RunUnder(const std::string& environment, std::string& err) {
    static int counter = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("zandor-numbers-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    PrefsStore::Open(dir / "prefs.db");
    PrefsStore::WriteText(Keys::StatusSocial, "50.5");
    PrefsStore::WriteText(Keys::StatusHunger, "20,25");
    PrefsStore::Flush();
    PrefsStore::Close();
    std::ofstream(dir / "s.scn") << "clock 2026-12-22T08:00:00+01:00\nwait 2\n";
    const std::string cmd = "cd '" + dir.string() + "' && env " + environment + " '" + ZANDOR_EXE +
                            "' --headless --scenario s.scn --prefs prefs.db > out.txt 2> err.txt";
    const int status = std::system(cmd.c_str());
    auto read = [&](const char* name) {
        std::ifstream in(dir / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    std::string out = read("out.txt");
    err = read("err.txt");
    fs::remove_all(dir);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err;
    return out;
}

// The last value the trace shows saved under the key.
std::string LastSaved(const std::string& trace, const std::string& key) {
    const std::string marker = " prefs " + key + " ";
    const auto at = trace.rfind(marker);
    if (at == std::string::npos) return "(never saved)";
    const auto start = at + marker.size();
    return trace.substr(start, trace.find('\n', start) - start);
}

// The needs go on falling from what was saved, and are saved again the way the device
// writes numbers, whichever way the earlier run wrote them.
TEST(NumberFormat, NeedsAreSavedInTheEnvironmentsNumberFormat) {
    std::string error;
    const fs::path folder = GeneratedLocale::Folder(error);
    ASSERT_TRUE(error.empty()) << error;
    struct Case {
        std::string environment;
        char separator;
    };
    const Case cases[] = {
        {"LOCPATH='" + folder.string() + "' LC_ALL=" + GeneratedLocale::Name, ','},
        {"LOCPATH='" + folder.string() + "' LC_ALL= LC_NUMERIC=" + GeneratedLocale::Name + " LANG=C.UTF-8",
         ','},
        {"LC_ALL=C.UTF-8", '.'},
        // A language the machine does not have: plain points, and the reason on stderr.
        {"LC_ALL=xx_YY.UTF-8", '.'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        std::string err;
        const std::string trace = RunUnder(c.environment, err);
        for (const char* key : {Keys::StatusSocial, Keys::StatusHunger}) {
            const std::string saved = LastSaved(trace, key);
            const auto point = saved.find_first_of(".,");
            ASSERT_NE(point, std::string::npos) << key << " " << saved;
            EXPECT_EQ(saved[point], c.separator) << key << " " << saved;
            std::string plain = saved;
            plain[point] = '.';
            const double value = std::strtod(plain.c_str(), nullptr);
            const double before = key == std::string(Keys::StatusSocial) ? 50.5 : 20.25;
            EXPECT_LT(value, before) << key << " " << saved;
            EXPECT_GT(value, before - 1) << key << " " << saved;
        }
        EXPECT_EQ(err.find("not installed") != std::string::npos,
                  c.environment.find("xx_YY") != std::string::npos)
            << err;
    }
}

} // namespace
