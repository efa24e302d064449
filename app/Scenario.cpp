/*
 * Reads a scenario's text into ScenarioLine records and checks the form of each line before
 * anything is played. Load hands the file's text to Parse, which stops at the first bad line with
 * a ScenarioError. The runner relies on these checks: it indexes numbers and dereferences a parsed
 * clock without testing them again. Whether a named object or recording exists comes out only when
 * its line is run.
 */
#include "app/Scenario.h"

#include "platform/prefs/DateText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace App {

// DateText reads the time inside double quotes, so the bare text is wrapped first. An empty result
// means it was not accepted.
std::optional<Engine::LocalDateTime> ParseClock(const std::string& text) {
    return DateText::Parse("\"" + text + "\"");
}

namespace {
// The carriage return counts as blank because getline leaves it on lines that end in CR LF.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Waits and swipes become nanoseconds and frame counts, positions become floats: beyond
// this the runner's arithmetic would overflow, and no play lasts or reaches that far.
constexpr double LargestNumber = 1e9;

double Number(const std::string& word, const std::string& file, int line, const char* what) {
    double v = 0;
    try {
        size_t used = 0;
        v = std::stod(word, &used);
        // This throw lands in the catch below, so a half-read word and a word that is no number
        // give the same message.
        if (used != word.size() || !std::isfinite(v)) throw std::invalid_argument(word);
    } catch (const std::exception&) {
        throw ScenarioError(file, line, std::string("expected ") + what + ", found \"" + word + "\"");
    }
    // The limit holds for both signs, and 1e9 itself still passes.
    if (std::fabs(v) > LargestNumber)
        throw ScenarioError(file, line, "\"" + word + "\" is too large (at most 1e9)");
    return v;
}
} // namespace

Scenario Scenario::Parse(const std::string& text, const std::string& fileName) {
    Scenario scenario;
    scenario.fileName = fileName;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and # lines are skipped, so that errors name the line as an editor
        // shows it.
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string command;
        words >> command;
        // Keeps the spacing inside the text, which object names, spoken words and trace events
        // need; args holds the same words split apart.
        std::string rest = Trim(line.substr(command.size()));
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        auto fail = [&](const std::string& problem) -> ScenarioError {
            return ScenarioError(fileName, lineNumber, problem);
        };
        // Has to run before a branch indexes args, as it is the only check on their number.
        auto need = [&](size_t n, const char* usage) {
            if (args.size() != n) throw fail(std::string("\"") + command + "\" takes " + usage);
        };
        // Wait is only a starting value: each branch below sets its own kind or throws.
        ScenarioLine parsed{ScenarioLine::Kind::Wait, lineNumber, {}, {}, false};
        using K = ScenarioLine::Kind;
        if (command == "wait") {
            need(1, "a number of seconds");
            parsed.kind = K::Wait;
            parsed.numbers = {Number(args[0], fileName, lineNumber, "seconds")};
            if (parsed.numbers[0] < 0) throw fail("a wait cannot be negative");
        } else if (command == "frames") {
            need(1, "a number of frames");
            parsed.kind = K::Frames;
            double n = Number(args[0], fileName, lineNumber, "a whole number of frames");
            // Number lets fractions through, so 2.5 is turned away here while 2.0 passes. Up to
            // 1e9 a double holds whole numbers exactly, and the runner's cast loses nothing.
            if (n < 0 || std::floor(n) != n) throw fail("expected a whole number of frames, found \"" + args[0] + "\"");
            parsed.numbers = {n};
        } else if (command == "tap") {
            if (rest.empty()) throw fail("\"tap\" takes the name of an object");
            parsed.kind = K::Tap;
            parsed.text = rest;
        } else if (command == "down" || command == "move" || command == "up") {
            need(2, "X and Y in screen pixels");
            parsed.kind = command == "down" ? K::Down : command == "move" ? K::Move : K::Up;
            parsed.numbers = {Number(args[0], fileName, lineNumber, "X"), Number(args[1], fileName, lineNumber, "Y")};
        } else if (command == "swipe") {
            need(5, "X1 Y1 X2 Y2 and seconds");
            parsed.kind = K::Swipe;
            // The order is kept as written: 0 to 3 are the two points, 4 is the duration. Zero
            // seconds is allowed, and the runner then makes the stroke in one move.
            for (auto& a : args) parsed.numbers.push_back(Number(a, fileName, lineNumber, "a number"));
            if (parsed.numbers[4] < 0) throw fail("a swipe cannot take negative time");
        } else if (command == "key") {
            need(1, "a key name (escape, return or backspace)");
            if (args[0] != "escape" && args[0] != "return" && args[0] != "backspace")
                throw fail("unknown key \"" + args[0] + "\" (known: escape, return, backspace)");
            parsed.kind = K::Key;
            parsed.text = args[0];
        } else if (command == "say" || command == "partial" || command == "speech-error") {
            // A bare "say" is allowed and gives an empty final result; the other two need a text.
            if (rest.empty() && command != "say") throw fail("\"" + command + "\" takes a text");
            parsed.kind = command == "say" ? K::Say : command == "partial" ? K::Partial : K::SpeechError;
            parsed.text = rest;
        } else if (command == "type") {
            if (rest.empty()) throw fail("\"type\" takes a text");
            parsed.kind = K::Type;
            parsed.text = rest;
        } else if (command == "clock") {
            need(1, "a time as YYYY-MM-DDTHH:MM:SS+HH:MM");
            // Only the check matters here: the line keeps the text, and the runner parses it
            // again.
            if (!ParseClock(args[0])) throw fail("expected a time as YYYY-MM-DDTHH:MM:SS+HH:MM, found \"" + args[0] + "\"");
            parsed.kind = K::Clock;
            parsed.text = args[0];
        } else if (command == "focus") {
            need(1, "on or off");
            if (args[0] != "on" && args[0] != "off") throw fail("\"focus\" takes on or off");
            parsed.kind = K::Focus;
            parsed.flag = args[0] == "on";
        } else if (command == "restart") {
            need(0, "nothing");
            parsed.kind = K::Restart;
        } else if (command == "screenshot") {
            need(1, "a file name ending in .png");
            // The size test must come first: on a name shorter than four characters size() - 4
            // would wrap round and substr would throw out_of_range. Five as the minimum also
            // refuses a bare ".png".
            if (args[0].size() < 5 || args[0].substr(args[0].size() - 4) != ".png")
                throw fail("a screenshot file must end in .png");
            parsed.kind = K::Screenshot;
            parsed.text = args[0];
        } else if (command == "until") {
            if (rest.empty()) throw fail("\"until\" takes the beginning of a trace event, like \"anim pet Listening true\"");
            parsed.kind = K::Until;
            parsed.text = rest;
        } else if (command == "hear") {
            // Uses rest and not args, so a recording's name may contain spaces, unlike a
            // screenshot's.
            if (rest.size() < 5 || rest.substr(rest.size() - 4) != ".wav")
                throw fail("\"hear\" takes a recording, a file name ending in .wav");
            parsed.kind = K::Hear;
            parsed.text = rest;
        } else {
            throw fail("unknown command \"" + command + "\"");
        }
        scenario.lines.push_back(std::move(parsed));
    }
    return scenario;
}

bool Scenario::Hears() const {
    return std::any_of(lines.begin(), lines.end(),
                       [](const ScenarioLine& l) { return l.kind == ScenarioLine::Kind::Hear; });
}

// A scenario named without a folder has an empty parent path, so the file is then looked for in
// the working directory.
std::filesystem::path Scenario::Beside(const std::string& file) const {
    const std::filesystem::path path(file);
    return path.is_absolute() ? path : std::filesystem::path(fileName).parent_path() / path;
}

Scenario Scenario::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ScenarioError(file.string(), 0, "cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string());
}

} // namespace App
