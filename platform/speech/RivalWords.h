#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

// Common words that sound like an expected answer without being one ("nose" and "snow" beside
// "no", "cats" beside "cat"). Heard as alternatives of the answers, they take the utterances
// that fit them better, which then answer nothing: a near word is not forced onto the answer
// it resembles, whatever the voice or the room does to the scores of both.
class RivalWords {
public:
    // A word's sounds as the pronunciation dictionary spells them ("N OW"), or "" if unknown.
    using Lookup = std::function<std::string(const std::string& word)>;

    RivalWords() = default;
    // The words in the order given (most common first); those the dictionary lacks are left out.
    RivalWords(const std::vector<std::string>& words, const Lookup& lookup);

    // The rivals of `phrases`: the words that a phrase's sounds become by changing, adding or
    // dropping at most `share` of them (at least one), and those that start or end with all of
    // a phrase's sounds. None is a word of the phrases, the plural of one ("cats" for "cat"),
    // nor sounds exactly like a one-word phrase ("know" for "no"): that is the answer said.
    std::vector<std::string> Near(const std::set<std::string>& phrases, double share,
                                  const Lookup& lookup) const;
    // Whether `word` differs from a phrase, or from one of its words, only by a sound like a
    // room's noise (a hiss, a breath: "F", "S", "HH" and the like) in place of its first or
    // last sound: "fake" beside "cake", "above" beside "a bus". ("snow" beside "no", a sound
    // added, is not: a room's noise rarely passes for one more sound.)
    static bool NoiseLike(const std::string& word, const std::set<std::string>& phrases,
                          const Lookup& lookup);
    size_t Size() const { return words.size(); }

private:
    struct Word {
        std::string text;
        std::string pronunciation;
        std::vector<std::string> sounds;
    };
    std::vector<Word> words;
};
