// Writes the most common words of the speech model's English language model that its
// pronunciation dictionary knows, most common first, one a line: the recogniser hears the
// ones that sound like an expected answer as rivals of it.
//   zandor_speechwords LANGUAGE-MODEL DICTIONARY OUT COUNT
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
// Plain words only: no sentence marks, numbers or abbreviations with dots.
bool Plain(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(),
                                        [](unsigned char c) { return std::islower(c) || c == '\''; });
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: zandor_speechwords LANGUAGE-MODEL DICTIONARY OUT COUNT\n";
        return 2;
    }
    const long count = std::strtol(argv[4], nullptr, 10);
    std::set<std::string> known;
    {
        std::ifstream dictionary(argv[2]);
        if (!dictionary) {
            std::cerr << "zandor_speechwords: cannot read the dictionary " << argv[2] << "\n";
            return 1;
        }
        for (std::string line; std::getline(dictionary, line);) {
            const std::string word = line.substr(0, line.find(' '));
            if (word.find('(') == std::string::npos) known.insert(word);
        }
    }
    logmath_t* lmath = logmath_init(1.0001, 0, 0);
    ngram_model_t* model = ngram_model_read(nullptr, argv[1], NGRAM_AUTO, lmath);
    if (!model) {
        std::cerr << "zandor_speechwords: cannot read the language model " << argv[1] << "\n";
        logmath_free(lmath);
        return 1;
    }
    std::vector<std::pair<int32, std::string>> words;
    const int32 size = int32(ngram_model_get_counts(model)[0]);
    for (int32 id = 0; id < size; ++id) {
        const char* word = ngram_word(model, id);
        if (word && Plain(word) && known.contains(word))
            words.emplace_back(ngram_probv(model, word, nullptr), word);
    }
    ngram_model_free(model);
    logmath_free(lmath);
    // Most probable first; equal ones in the order of their spelling, so that the file is the
    // same on every machine.
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    const std::string temporary = std::string(argv[3]) + ".part";
    {
        std::ofstream out(temporary);
        for (long i = 0; i < count && i < long(words.size()); ++i)
            out << words[size_t(i)].second << '\n';
        if (!out) {
            std::cerr << "zandor_speechwords: cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[3]) != 0) {
        std::cerr << "zandor_speechwords: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
