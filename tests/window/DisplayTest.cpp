#include "app/WindowHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// Sets environment variables for one test and puts them back after it.
class Environment {
public:
    void Set(const char* name, const char* value) {
        if (!saved.contains(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved;
};

TEST(Display, WithoutADisplayTheGameIsHeadlessWithoutComplaint) {
    Environment env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", "dummy"); // would open, but nothing names a display
    std::string why;
    EXPECT_FALSE(App::WindowHost::DisplayAvailable(why));
    EXPECT_EQ(why, "");
}

TEST(Display, ANamedDisplayThatCannotBeReachedIsNotTakenForOne) {
    // A machine with a graphics card of its own can draw on it without any display server.
    if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "this machine can draw without a display server";
    Environment env;
    env.Set("DISPLAY", ":987654");
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("SDL_VIDEODRIVER", nullptr);
    std::string why;
    EXPECT_FALSE(App::WindowHost::DisplayAvailable(why));
    EXPECT_NE(why, "");
}

} // namespace
