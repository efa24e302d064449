#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the keyboard types, for a widget that edits a line of text (the debug box in which
// a grown-up types what the child would say). Keys alone cannot carry it: keyboard layouts,
// dead keys and on-screen keyboards turn several keys into one character, which only the
// platform's text input knows. The host hands over typed text and the two editing keys in
// the order they happened; the widget takes them when it updates.
//
// Nothing is kept while no widget wants text, so words typed before a box opens never land
// in it.
//
// A widget uses it like this:
//     OnEnable:  Engine::TextInput::SetWanted(true);
//     OnDisable: Engine::TextInput::SetWanted(false);
//     Update:    if (Engine::TextInput::EditLine(line)) { Submit(line); line.clear(); }
//                label->SetText(line);
class TextInput {
public:
    struct Edit {
        enum class Kind { Text, Backspace, Submit };
        Kind kind = Kind::Text;
        std::string text; // UTF-8, for Text only
        bool operator==(const Edit&) const = default;
    };

    // Game side. While a widget wants text the host keeps the platform's text input open
    // (on a phone, its on-screen keyboard); letting go forgets what was not taken.
    static void SetWanted(bool wanted);
    static bool Wanted();
    // Everything typed since the last call, oldest first.
    static std::vector<Edit> Take();
    // Applies what was typed to a line being edited: text is appended and a backspace
    // removes the last character (all of its UTF-8 bytes). Returns true when Return was
    // pressed; what came after the Return stays for the next call, so that a second line
    // typed quickly is not lost.
    static bool EditLine(std::string& line);

    // Host side; ignored while no widget wants text.
    static void InjectText(std::string_view utf8);
    static void InjectBackspace();
    static void InjectSubmit();
    // No widget wants text and nothing is queued (the world was cleared).
    static void Reset();
};

} // namespace Engine
