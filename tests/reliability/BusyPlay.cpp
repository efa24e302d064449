/*
 * Strings five of the pack's scenarios into one script with a restart between them, dropping their
 * blank, clock and screenshot lines, and writes it under a single clock line for the moment the
 * caller gives.
 */
#include "BusyPlay.h"

#include "FileBytes.h"

#include "platform/prefs/DateText.h"

#include <fstream>
#include <sstream>

std::string BusyPlay::Body() {
    const char* parts[] = {"chat/social-chat-by-voice", "minigames/memory-won", "progress/time-away",
                           "spine/song", "hud/need-bars"};
    std::ostringstream body;
    for (const char* part : parts) {
        if (body.tellp() > 0) body << "restart\n";
        std::ifstream in(std::filesystem::path(ZANDOR_CONTENT_DIR) / "scenarios" /
                         (std::string(part) + ".scn"));
        for (std::string line; std::getline(in, line);) {
            auto first = line.find_first_not_of(" \t");
            if (first == std::string::npos) continue;
            // For "  wait 2" this takes 4 characters from index 2. A command without arguments
            // finds no blank, and substr then stops at the line's end.
            std::string command = line.substr(first, line.find_first_of(" \t", first) - first);
            if (command == "clock" || command == "screenshot") continue;
            body << line << '\n';
        }
    }
    return body.str();
}

std::string BusyPlay::ClockText(const Engine::LocalDateTime& at) {
    Engine::LocalDateTime whole = at;
    whole.utcTicks -= whole.SubSecondTicks();
    std::string text = DateText::Format(whole);
    // Takes off the first and last character: a scenario refuses a clock time in quotes.
    return text.substr(1, text.size() - 2);
}

void BusyPlay::Write(const std::filesystem::path& file, const Engine::LocalDateTime& at,
                     const std::string& body) {
    FileBytes::Write(file, "clock " + ClockText(at) + "\n" + body);
}
