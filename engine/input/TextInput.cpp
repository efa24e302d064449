/*
 * Queues typed text and editing keys from the host until a widget collects them, either raw with
 * Take or applied to a line with EditLine. Both drain the same queue, so an edit reaches only one
 * of them.
 */
#include "engine/input/TextInput.h"

#include "engine/scene/World.h"

#include <deque>

namespace Engine {

namespace {

struct TextInputState {
    bool wanted = false;
    std::deque<TextInput::Edit> queue;
};

TextInputState& S() {
    static TextInputState s;
    return s;
}

// A restart of the game clears the world; the box that wanted text is gone with it.
void Hook() {
    // Separate from TextInputState, so a Reset does not lead to a second subscription.
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::Cleared += [] { TextInput::Reset(); };
}

void Queue(TextInput::Edit edit) {
    if (!S().wanted) return;
    S().queue.push_back(std::move(edit));
}

// UTF-8 continuation bytes have the form 10xxxxxx. They go first, then the lead byte: for é,
// stored as C3 A9, the loop drops A9 and the last line C3. An empty line stays empty.
void RemoveLastCharacter(std::string& line) {
    while (!line.empty() && (static_cast<unsigned char>(line.back()) & 0xC0) == 0x80) line.pop_back();
    if (!line.empty()) line.pop_back();
}

} // namespace

void TextInput::SetWanted(bool wanted) {
    Hook();
    S().wanted = wanted;
    if (!wanted) S().queue.clear();
}

bool TextInput::Wanted() { return S().wanted; }

std::vector<TextInput::Edit> TextInput::Take() {
    auto& q = S().queue;
    std::vector<Edit> taken(std::make_move_iterator(q.begin()), std::make_move_iterator(q.end()));
    q.clear();
    return taken;
}

bool TextInput::EditLine(std::string& line) {
    auto& q = S().queue;
    while (!q.empty()) {
        Edit edit = std::move(q.front());
        q.pop_front();
        switch (edit.kind) {
        case Edit::Kind::Text: line += edit.text; break;
        case Edit::Kind::Backspace: RemoveLastCharacter(line); break;
        // Leaves the line as it stands for the caller to use and clear.
        case Edit::Kind::Submit: return true;
        }
    }
    return false;
}

void TextInput::InjectText(std::string_view utf8) {
    if (!utf8.empty()) Queue({Edit::Kind::Text, std::string(utf8)});
}

void TextInput::InjectBackspace() { Queue({Edit::Kind::Backspace, {}}); }
void TextInput::InjectSubmit() { Queue({Edit::Kind::Submit, {}}); }

void TextInput::Reset() { S() = TextInputState{}; }

} // namespace Engine
