#include "app/GameHost.h"
#include "app/Options.h"
#include "app/Scenario.h"
#include "app/ScenarioRunner.h"
#include "app/Screenshot.h"
#include "app/Trace.h"
#include "app/WindowHost.h"

#include "engine/app/NumberFormat.h"

#include <fstream>
#include <iostream>
#include <memory>

namespace {

int RunHeadless(const App::Options& options) {
    std::filesystem::path scenarioFile =
        options.scenario ? *options.scenario : App::GameHost::FindContent() / "scenarios" / "demo.scn";
    App::Scenario scenario;
    try {
        scenario = App::Scenario::Load(scenarioFile);
    } catch (const App::ScenarioError& e) {
        std::cerr << "zandor: " << e.what() << "\n";
        return 2;
    }
    std::unique_ptr<std::ofstream> file;
    if (options.trace) {
        file = std::make_unique<std::ofstream>(*options.trace);
        if (!*file) {
            std::cerr << "zandor: cannot write the trace to " << options.trace->string() << "\n";
            return 2;
        }
    }
    std::ostream& out = file ? static_cast<std::ostream&>(*file) : std::cout;
    App::Trace trace(out);
    trace.Attach();
    // A scenario that plays recordings is heard by the real recogniser; one that says its
    // words by line, by the scripted one.
    App::Options run = options;
    if (run.speech == "auto") run.speech = scenario.Hears() ? "pocketsphinx" : "scripted";
    App::GameHost host(run, App::GameHost::Hearing::Scenario);
    host.Boot();
    App::ScenarioRunner runner(host, trace, [](const std::filesystem::path& png, std::string& error) {
        return App::Screenshot::Write(png, error);
    });
    try {
        runner.Run(scenario);
    } catch (const App::ScenarioError& e) {
        std::cerr << "zandor: " << e.what() << "\n";
        host.Shutdown();
        App::Screenshot::Shutdown();
        return 3;
    }
    host.Shutdown();
    App::Screenshot::Shutdown();
    out.flush();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Needs are saved in the device's own number format, the one its user set for their
    // language; only that format is taken from the environment, nothing else of the locale.
    std::string localeError;
    if (!Engine::NumberFormat::UseEnvironment(localeError))
        std::cerr << "zandor: " << localeError << "; numbers are written with a point\n";
    App::Options options;
    try {
        options = App::Options::Parse(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zandor: " << e.what() << "\n" << App::Options::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << App::Options::Usage();
        return 0;
    }
    // A scenario or a trace is the headless runner's business; a window needs a display.
    if (!options.headless && !options.scenario && !options.trace) {
        std::string error;
        if (App::WindowHost::DisplayAvailable(error)) {
            App::WindowHost window(options);
            if (window.Open(error)) return window.Run();
        }
        if (!error.empty()) std::cerr << "zandor: " << error << "; playing the headless demo instead\n";
    }
    return RunHeadless(options);
}
