// The game in a web page: the same WindowHost as on the desktop, stepped by the browser's
// animation frames instead of a blocking loop, with its saved state on a file system that
// the page keeps in IndexedDB (mounted and read back before main runs, see shell.html).
#include "app/EngineBridge.h"
#include "app/Options.h"
#include "app/WindowHost.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "platform/prefs/PrefsStore.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<App::WindowHost> window;

// The game's frames are a thirtieth of a second apart whatever the screen's refresh rate:
// animation frames that come sooner are let pass (a few milliseconds early still counts).
constexpr double FrameMillis = 1000.0 / 30.0;
constexpr double EarlyMillis = 4.0;
double lastFrame = 0.0;
// How long the last frames took to step, in milliseconds, for the page's benchmark.
std::vector<double> frameMillis;
size_t nextFrameSlot = 0;
constexpr size_t FramesKept = 300;

void Frame() {
    const double now = emscripten_get_now();
    if (lastFrame != 0.0 && now - lastFrame < FrameMillis - EarlyMillis) return;
    lastFrame = now;
    const bool more = window->Step();
    const double took = emscripten_get_now() - now;
    if (frameMillis.size() < FramesKept) frameMillis.push_back(took);
    else frameMillis[nextFrameSlot] = took;
    nextFrameSlot = (nextFrameSlot + 1) % FramesKept;
    if (more) return;
    // The game quit (the back key): its state is saved; the page says goodbye.
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.zandorEnded) Module.zandorEnded(); });
}

} // namespace

// Where the first active object called `name` is, in the game's 720 x 1280 portrait frame
// with the origin at the top left ("X Y"), or "" when there is none: what the page's tests
// (and anyone at the browser's console) use to find a button before touching it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandor_where(const char* name) {
    static std::string answer;
    answer.clear();
    Engine::Vector2 at{};
    if (window && name && App::EngineBridge::ScreenCentreOf(name, at)) {
        const auto logical = Engine::Screen::PixelsToLogical(at);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f %.1f", logical.x, Engine::Screen::LogicalHeight - logical.y);
        answer = text;
    }
    return answer.c_str();
}

// The step times of the last frames (up to 300), oldest first, as "T T T ..." in milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zandor_frame_times() {
    static std::string answer;
    answer.clear();
    const size_t n = frameMillis.size();
    for (size_t i = 0; i < n; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, i ? " %.3f" : "%.3f", frameMillis[(nextFrameSlot + i) % n]);
        answer += text;
    }
    return answer.c_str();
}

int main() {
    App::Options options;
    options.content = "/content";
    options.prefs = "/save/prefs.sqlite3";
    window = std::make_unique<App::WindowHost>(options);
    // Each save of the needs is carried to IndexedDB, so a closed tab keeps it.
    PrefsStore::OnFlush += [] { EM_ASM({ if (Module.zandorSave) Module.zandorSave(); }); };
    std::string error;
    if (!window->Open(error)) {
        Engine::Log::Error("the game cannot start in this page: " + error);
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
