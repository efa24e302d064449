#pragma once
#include "platform/speech/AudioInput.h"
#include "platform/speech/WavFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Speech made for the recogniser's tests and benchmark: espeak-ng says the words, sox takes
// them to 16 kHz mono, and they are framed as a child's answer is: half a second of room
// before, a second after, and a faint hiss over all of it as a microphone hears. Made once
// and kept under the build tree (no recording is ever committed); the same words and voice
// always give the same samples. Programs are run with an argument list, never a shell.
class SyntheticSpeech {
public:
    struct Voice {
        std::string name; // an espeak-ng voice
        int rate;         // words per minute
        std::string Label() const { return name + "-" + std::to_string(rate); }
        friend void PrintTo(const Voice& voice, std::ostream* out) { *out << voice.Label(); }
    };

    static constexpr double LeadIn = 0.5;
    static constexpr double After = 1.0;
    static constexpr int Rate = AudioInput::SampleRate;

    // The two voices every test and the benchmark hear: the plain US voice at a brisk pace,
    // and a formant-synthesis variant a little slower.
    static const std::vector<Voice>& Voices() {
        static const std::vector<Voice> voices = {{"en-us", 150}, {"en-us+klatt", 130}};
        return voices;
    }

    // Twenty things a child might say that answer nothing the content asks.
    static const std::vector<std::string>& UnrelatedPhrases() {
        static const std::vector<std::string> phrases = {"giraffe",
                                                         "elephant",
                                                         "I went to the park yesterday",
                                                         "what time is it",
                                                         "hello",
                                                         "my name is Sam",
                                                         "purple",
                                                         "the weather is nice today",
                                                         "can we play outside",
                                                         "I want some water",
                                                         "thank you very much",
                                                         "good morning",
                                                         "octopus",
                                                         "window",
                                                         "seven",
                                                         "I like to read books",
                                                         "where is my mother",
                                                         "jump",
                                                         "sleepy",
                                                         "tomorrow is Monday"};
        return phrases;
    }

    // The utterance's samples; speech ends After seconds before the end.
    static std::vector<int16_t> Say(const std::string& words, const Voice& voice) {
        return WavFile::Read(File(words, voice));
    }

    // The utterance as a WAV file under the build tree, made if it is not there yet.
    static std::filesystem::path File(const std::string& words, const Voice& voice) {
        namespace fs = std::filesystem;
        const fs::path dir = CacheDir() / voice.Label();
        const fs::path file = dir / (Safe(words) + ".wav");
        if (fs::is_regular_file(file)) return file;
        fs::create_directories(dir);
        // Several test programs may make the same file at once: each writes its own and the
        // last rename wins with identical bytes.
        const std::string own = "." + std::to_string(::getpid()) + ".tmp";
        const fs::path spoken = dir / (Safe(words) + own + "-22k.wav");
        const fs::path resampled = dir / (Safe(words) + own + "-16k.wav");
        Run({"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.rate), "-w", spoken.string(), words});
        Run({"sox", spoken.string(), "-r", std::to_string(Rate), "-c", "1", "-b", "16", resampled.string()});
        auto speech = Trimmed(WavFile::Read(resampled));
        fs::remove(spoken);
        fs::remove(resampled);
        std::vector<int16_t> out(size_t(LeadIn * Rate), 0);
        out.insert(out.end(), speech.begin(), speech.end());
        out.resize(out.size() + size_t(After * Rate), 0);
        AddHiss(out, std::hash<std::string>{}(voice.Label() + "|" + words));
        const fs::path temporary = dir / (Safe(words) + own + ".wav");
        Write(temporary, out);
        fs::rename(temporary, file);
        return file;
    }

    // The room with nobody talking.
    static std::vector<int16_t> Silence(double seconds) {
        std::vector<int16_t> out(size_t(seconds * Rate), 0);
        AddHiss(out, 7);
        return out;
    }

    static void Write(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
        std::ofstream out(file, std::ios::binary);
        const auto le32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.put(char(v >> (8 * i) & 0xFF));
        };
        const auto le16 = [&](uint16_t v) {
            out.put(char(v & 0xFF));
            out.put(char(v >> 8));
        };
        const uint32_t bytes = uint32_t(samples.size() * 2);
        out.write("RIFF", 4);
        le32(36 + bytes);
        out.write("WAVEfmt ", 8);
        le32(16);
        le16(1);
        le16(1);
        le32(Rate);
        le32(Rate * 2);
        le16(2);
        le16(16);
        out.write("data", 4);
        le32(bytes);
        for (auto s : samples)
            le16(uint16_t(s));
        if (!out) throw std::runtime_error("cannot write " + file.string());
    }

private:
    static std::filesystem::path CacheDir() {
        return std::filesystem::path(ZANDOR_CONTENT_DIR).parent_path() / "speech-samples";
    }

    static std::string Safe(const std::string& words) {
        std::string out;
        for (unsigned char c : words)
            out += std::isalnum(c) || c == '-' ? char(std::tolower(c)) : '_';
        return out;
    }

    static void Run(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(args[0] + " failed making test speech (is it installed?)");
    }

    // espeak-ng pads its speech with silence of its own; the framing is ours.
    static std::vector<int16_t> Trimmed(const std::vector<int16_t>& s) {
        const auto loud = [](int16_t v) { return v > 300 || v < -300; };
        auto first = std::find_if(s.begin(), s.end(), loud);
        auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
        return first < last ? std::vector<int16_t>(first, last) : std::vector<int16_t>{};
    }

    // The level the clocked microphone hisses at between recordings.
    static void AddHiss(std::vector<int16_t>& samples, size_t seed) {
        uint32_t n = uint32_t(seed) | 1u;
        for (auto& s : samples) {
            n = n * 1664525u + 1013904223u;
            const int hiss = int((n >> 16) % 197) - 98;
            s = int16_t(std::clamp(int(s) + hiss, -32768, 32767));
        }
    }
};
