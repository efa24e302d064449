#include "platform/speech/RivalWords.h"

#include "platform/speech/SpaceSeparated.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

namespace {
// How many sounds change, come or go between two spellings.
size_t Distance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<size_t> previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            current[j] =
                std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] != b[j - 1])});
        std::swap(previous, current);
    }
    return previous[b.size()];
}
// Whether a word starts or ends with all of a phrase's sounds ("yesterday" with "yes", "snow"
// with "no"): a phrase fits such a word's part of it as well as its own sound.
bool Around(const std::vector<std::string>& word, const std::vector<std::string>& phrase) {
    if (word.size() <= phrase.size()) return false;
    return std::equal(phrase.begin(), phrase.end(), word.begin()) ||
           std::equal(phrase.rbegin(), phrase.rend(), word.rbegin());
}
// The sounds a room's noise passes for: hisses and breaths.
bool Hiss(const std::string& sound) {
    // Plain constants: a decoder may still be building a search while the program exits.
    constexpr std::string_view hisses[] = {"F", "TH", "S", "SH", "HH", "V", "DH", "Z"};
    return std::find(std::begin(hisses), std::end(hisses), sound) != std::end(hisses);
}

// Whether `word` is `phrase` with a hiss in place of its first or last sound.
bool HissAtAnEdge(const std::vector<std::string>& word, const std::vector<std::string>& phrase) {
    if (phrase.empty() || word.size() != phrase.size() || word == phrase) return false;
    return (Hiss(word.front()) && std::equal(phrase.begin() + 1, phrase.end(), word.begin() + 1)) ||
           (Hiss(word.back()) && std::equal(phrase.begin(), phrase.end() - 1, word.begin()));
}

// A phrase's sounds, as a whole and word by word.
struct PhraseSounds {
    std::vector<std::string> whole;
    std::vector<std::vector<std::string>> words;
};
PhraseSounds SoundsOf(const std::string& phrase, const RivalWords::Lookup& lookup) {
    PhraseSounds out;
    for (const auto& word : SpaceSeparated(phrase)) {
        out.words.push_back(SpaceSeparated(lookup(word)));
        out.whole.insert(out.whole.end(), out.words.back().begin(), out.words.back().end());
    }
    return out;
}
} // namespace

RivalWords::RivalWords(const std::vector<std::string>& list, const Lookup& lookup) {
    for (const auto& text : list) {
        const std::string pronunciation = lookup(text);
        if (!pronunciation.empty()) words.push_back({text, pronunciation, SpaceSeparated(pronunciation)});
    }
}

std::vector<std::string> RivalWords::Near(const std::set<std::string>& phrases, double share,
                                          const Lookup& lookup) const {
    std::vector<std::vector<std::string>> sounds;
    std::set<std::string> own, sameSound;
    for (const auto& phrase : phrases) {
        const auto parts = SpaceSeparated(phrase);
        own.insert(parts.begin(), parts.end());
        if (parts.size() == 1) sameSound.insert(lookup(parts.front()));
        auto all = SoundsOf(phrase, lookup).whole;
        if (!all.empty()) sounds.push_back(std::move(all));
    }
    std::vector<std::string> out;
    for (const auto& word : words) {
        if (own.contains(word.text) || sameSound.contains(word.pronunciation)) continue;
        // A plural is the answer said of more than one ("cats" for a cat).
        const auto plural = [&](const char* ending) {
            const size_t n = std::char_traits<char>::length(ending);
            return word.text.size() > n && word.text.ends_with(ending) &&
                   own.contains(word.text.substr(0, word.text.size() - n));
        };
        if (plural("s") || plural("es")) continue;
        const bool near = std::any_of(sounds.begin(), sounds.end(), [&](const auto& phrase) {
            const size_t limit = std::max<size_t>(1, size_t(std::lround(share * double(phrase.size()))));
            return Distance(word.sounds, phrase) <= limit || Around(word.sounds, phrase);
        });
        if (near) out.push_back(word.text);
    }
    return out;
}

bool RivalWords::NoiseLike(const std::string& word, const std::set<std::string>& phrases,
                           const Lookup& lookup) {
    const auto sounds = SpaceSeparated(lookup(word));
    for (const auto& phrase : phrases) {
        const auto of = SoundsOf(phrase, lookup);
        if (HissAtAnEdge(sounds, of.whole) ||
            std::any_of(of.words.begin(), of.words.end(),
                        [&](const auto& word) { return HissAtAnEdge(sounds, word); }))
            return true;
    }
    return false;
}
