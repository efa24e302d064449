#pragma once
#include "platform/speech/AudioInput.h"
#include "platform/speech/WavFile.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Speech made for the recogniser's tests and benchmark: espeak-ng (or flite) says the words,
// sox takes them to 16 kHz mono, and they are framed as a child's answer is: half a second of
// room before, a second after, and a faint hiss over all of it as a microphone hears. A voice can
// be made to sound like a young child's (sox raises its pitch and formants together and
// changes its pace) in a small room with a little reverberation, and a room can be noisy
// (pink noise, or the babble of other talkers, at a given signal-to-noise ratio over the
// speech). Made once and kept under the build tree (no recording is ever committed); the
// same words, voice and room always give the same samples. Programs are run with an
// argument list, never a shell.
class SyntheticSpeech {
public:
    // A voice named so is one of flite's, at its own pace: another synthesizer than espeak-ng,
    // made from recordings of people rather than from rules.
    static constexpr std::string_view FliteVoice = "flite:";
    struct Voice {
        std::string name; // an espeak-ng voice, or FliteVoice and one of flite's
        int rate;         // words per minute (espeak-ng's only)
        // A child's voice: pitch and formants raised by this many semitones, the pace
        // changed by this factor, and the small room's reverberation.
        double semitones = 0;
        double tempo = 1;
        bool reverb = false;
        // A large bare room (a classroom, a hall) in place of the small one: the voice's
        // reflections ring on for most of a second, over the next sound and the next word.
        bool hall = false;
        std::string Label() const {
            std::string label = name + "-" + std::to_string(rate);
            if (semitones != 0 || tempo != 1 || reverb)
                label += "-child" + std::to_string(int(semitones * 100)) + "c" +
                         std::to_string(int(tempo * 100)) + "t" + (reverb ? "r" : "");
            if (hall) label += "-h";
            return label;
        }
        // The label as a test's name may spell it: letters, digits and underscores.
        std::string TestName() const {
            std::string name;
            for (char c : Label())
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            return name;
        }
        friend void PrintTo(const Voice& voice, std::ostream* out) { *out << voice.Label(); }
    };
    // The room the microphone is in: quiet but for its hiss, or with noise of a kind at a
    // signal-to-noise ratio, measured over the speech. Music is a radio's in the next room (the
    // game's own tune for its main room: the game itself lowers its music while it listens);
    // white noise is a fan's or an air conditioner's.
    struct Room {
        enum class Noise { None, Pink, Babble, Music, White } noise = Noise::None;
        double snrDb = 0;
        std::string Label() const {
            static const char* const names[] = {"quiet", "pink", "babble", "music", "white"};
            if (noise == Noise::None) return names[0];
            return std::string(names[int(noise)]) + "@" + std::to_string(int(snrDb)) + "dB";
        }
    };

    static constexpr double LeadIn = 0.5;
    static constexpr double After = 1.0;
    static constexpr int Rate = AudioInput::SampleRate;
    // The power of espeak-ng's speech as it comes out here (about -20 dB of full scale).
    static constexpr double SpeechPower = 3000.0 * 3000.0;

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

    // Young voices, from espeak-ng voices and variants made child-like: the first two tune
    // the recogniser, the others are held apart to report on, with other base voices, shifts
    // and paces than the tuning ones.
    static const std::vector<Voice>& ChildVoices() {
        static const std::vector<Voice> voices = {{"en-us+f2", 150, 5, 1.1, true},
                                                  {"en-us+m3", 140, 6, 0.95, true},
                                                  {"en-us+f4", 150, 7, 1.15, true},
                                                  {"en-us+klatt2", 130, 3, 0.9, true},
                                                  {"en-us+m1", 145, 4.5, 1.05, true}};
        return voices;
    }
    static std::vector<Voice> ChildTuningVoices() { return {ChildVoices()[0], ChildVoices()[1]}; }
    static std::vector<Voice> ChildReportVoices() {
        return {ChildVoices()[2], ChildVoices()[3], ChildVoices()[4]};
    }
    // Adult voices for the noisy rooms: the benchmark's own two tune, two others report.
    static std::vector<Voice> NoisyTuningVoices() { return Voices(); }
    static std::vector<Voice> NoisyReportVoices() { return {{"en-us+m2", 140}, {"en-us+f1", 155}}; }
    // Voices that nothing is tuned on and the speech model never learns from, half of them
    // with another accent: how the recogniser fares with a player unlike every set above.
    static std::vector<Voice> OtherChildVoices() {
        return {{"en-us+Alicia", 150, 5, 1.0, true},
                {"en-us+steph", 145, 6, 1.1, true},
                {"en-gb-x-rp+travis", 140, 4, 0.95, true},
                {"en-029+shelby", 150, 6.5, 1.05, true}};
    }
    static std::vector<Voice> OtherNoisyVoices() {
        return {{"en-us+Andy", 145}, {"en-gb-x-rp+anika", 150}, {"en-us+rob", 140}, {"en-029+Gene", 150}};
    }

    // Voices of another synthesizer than every set above, made from recordings of people
    // rather than from espeak-ng's rules: flite's American woman and its Scottish man, at their
    // own pace, each at two child-like shifts. How the recogniser fares with speech whose sounds
    // blur in a noise as a person's do.
    static std::vector<Voice> FliteChildVoices() {
        return {{"flite:slt", 150, 5, 1.0, true},
                {"flite:awb", 150, 4.5, 0.95, true},
                {"flite:slt", 150, 7, 1.1, true},
                {"flite:awb", 150, 6.5, 1.05, true}};
    }
    static std::vector<Voice> FliteNoisyVoices() { return {{"flite:slt", 150}, {"flite:awb", 150}}; }

    // The utterance's samples; speech ends After seconds before the end.
    static std::vector<int16_t> Say(const std::string& words, const Voice& voice) {
        return Say(words, voice, Room());
    }
    static std::vector<int16_t> Say(const std::string& words, const Voice& voice, const Room& room) {
        auto samples = WavFile::Read(File(words, voice));
        if (room.noise != Room::Noise::None)
            AddNoise(samples, room,
                     std::hash<std::string>{}(voice.Label() + "|" + words + "|" + room.Label()));
        return samples;
    }

    // Makes the files of every (words, voice) pair that is not made yet, on a few threads:
    // each file is two or three short programs, and a benchmark needs hundreds of them.
    static void Prepare(const std::vector<std::pair<std::string, Voice>>& wanted, unsigned jobs = 6) {
        // Each file once: two threads making one file would share its temporary names.
        std::vector<std::pair<std::string, Voice>> files;
        std::set<std::string> seen;
        for (const auto& w : wanted)
            if (seen.insert(w.second.Label() + "|" + w.first).second) files.push_back(w);
        std::atomic<size_t> next = 0;
        std::string failure;
        std::mutex failed;
        std::vector<std::thread> threads;
        for (unsigned j = 0; j < std::max(1u, jobs); ++j)
            threads.emplace_back([&] {
                for (size_t i; (i = next++) < files.size();) {
                    try {
                        File(files[i].first, files[i].second);
                    } catch (const std::exception& e) {
                        std::lock_guard lock(failed);
                        failure = e.what();
                    }
                }
            });
        for (auto& t : threads)
            t.join();
        if (!failure.empty()) throw std::runtime_error(failure);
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
        const fs::path spoken = dir / (Safe(words) + own + "-said.wav");
        const fs::path resampled = dir / (Safe(words) + own + "-16k.wav");
        if (voice.name.starts_with(FliteVoice))
            Run({"flite", "-voice", voice.name.substr(FliteVoice.size()), "-t", words, "-o",
                 spoken.string()});
        else
            Run({"espeak-ng", "-v", voice.name, "-s", std::to_string(voice.rate), "-w", spoken.string(),
                 words});
        // Repeatable: sox dithers what it resamples with random noise, seeded afresh on each run
        // unless told otherwise, and a set that differs from build to build cannot be tuned on.
        std::vector<std::string> sox = {"sox", "-R", spoken.string(),   "-r", std::to_string(Rate), "-c", "1",
                                        "-b",  "16", resampled.string()};
        if (voice.semitones != 0)
            sox.insert(sox.end(), {"pitch", std::to_string(int(voice.semitones * 100))});
        if (voice.tempo != 1) sox.insert(sox.end(), {"tempo", "-s", std::to_string(voice.tempo)});
        // The hall's long echo, or a small room's: little reverberance, the reflections well
        // under the voice.
        if (voice.hall)
            sox.insert(sox.end(), {"reverb", "70", "50", "100", "0", "20", "0"});
        else if (voice.reverb)
            sox.insert(sox.end(), {"reverb", "20", "50", "30", "100", "0", "-8"});
        Run(sox);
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
    // A noisy room with nobody talking, its noise as loud as it is under the benchmark's
    // speech at the room's ratio; another `seed`, another stretch of it.
    static std::vector<int16_t> Noise(double seconds, const Room& room, size_t seed = 11) {
        auto out = Silence(seconds);
        AddNoise(out, room, seed, SpeechPower);
        return out;
    }

    static void Write(const std::filesystem::path& file, const std::vector<int16_t>& samples) {
        WavFile::Write(file, samples);
    }

private:
    // Noise over the whole recording (the room is noisy before and after the child speaks
    // too), scaled so that the speech stands the given ratio above it.
    static void AddNoise(std::vector<int16_t>& samples, const Room& room, size_t seed) {
        const size_t from = std::min(samples.size(), size_t(LeadIn * Rate));
        const size_t to =
            samples.size() > size_t(After * Rate) ? samples.size() - size_t(After * Rate) : from;
        double speech = 0;
        for (size_t i = from; i < to; ++i)
            speech += double(samples[i]) * samples[i];
        AddNoise(samples, room, seed, speech / double(std::max<size_t>(1, to - from)));
    }

    static void AddNoise(std::vector<int16_t>& samples, const Room& room, size_t seed, double speech) {
        std::vector<double> noise(samples.size());
        if (room.noise == Room::Noise::Pink || room.noise == Room::Noise::White) {
            // Pink noise is white noise through a pink filter (Kellet's economy version: three
            // poles).
            uint32_t n = uint32_t(seed) | 1u;
            double b0 = 0, b1 = 0, b2 = 0;
            for (auto& v : noise) {
                n = n * 1664525u + 1013904223u;
                const double white = double(n >> 8) / double(1u << 24) * 2 - 1;
                if (room.noise == Room::Noise::White) {
                    v = white;
                    continue;
                }
                b0 = 0.99765 * b0 + white * 0.0990460;
                b1 = 0.96300 * b1 + white * 0.2965164;
                b2 = 0.57000 * b2 + white * 1.0526913;
                v = b0 + b1 + b2 + white * 0.1848;
            }
        } else {
            const auto& loop = room.noise == Room::Noise::Music ? Music() : Babble();
            const size_t start = loop.empty() ? 0 : seed % loop.size();
            for (size_t i = 0; i < noise.size() && !loop.empty(); ++i)
                noise[i] = loop[(start + i) % loop.size()];
        }
        double power = 0;
        for (double v : noise)
            power += v * v;
        power /= double(std::max<size_t>(1, noise.size()));
        if (power <= 0 || speech <= 0) return;
        const double gain = std::sqrt(speech / power / std::pow(10.0, room.snrDb / 10));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = int16_t(std::clamp(std::lround(samples[i] + gain * noise[i]), -32768L, 32767L));
    }

    // Five talkers at once, saying other things than any test or question: made once.
    static const std::vector<int16_t>& Babble() {
        static const std::vector<int16_t> babble = [] {
            const std::vector<std::pair<std::string, std::string>> talkers = {
                {"en-us+m3", "the bus was late again so we walked along the river to the old market"},
                {"en-us+f3", "please put the plates away before dinner and then call your brother"},
                {"en-us+m6", "on saturday the team played in the rain and nobody minded at all"},
                {"en-us+f5", "she read the letter twice and laughed at the story about the garden"},
                {"en-us+m7", "turn left at the bakery and you will find the library behind the park"}};
            namespace fs = std::filesystem;
            const fs::path file = CacheDir() / "babble.wav";
            if (!fs::is_regular_file(file)) {
                fs::create_directories(CacheDir());
                const std::string own = "." + std::to_string(::getpid()) + ".tmp";
                std::vector<std::string> mix = {"sox", "-R", "-m"};
                std::vector<fs::path> parts;
                for (size_t i = 0; i < talkers.size(); ++i) {
                    parts.push_back(CacheDir() / ("babble" + std::to_string(i) + own + ".wav"));
                    Run({"espeak-ng", "-v", talkers[i].first, "-s", "160", "-w", parts.back().string(),
                         talkers[i].second + ". " + talkers[(i + 1) % talkers.size()].second});
                    mix.push_back(parts.back().string());
                }
                const fs::path temporary = CacheDir() / ("babble" + own + ".wav");
                mix.insert(mix.end(),
                           {"-r", std::to_string(Rate), "-c", "1", "-b", "16", temporary.string()});
                Run(mix);
                for (auto& p : parts)
                    fs::remove(p);
                fs::rename(temporary, file);
            }
            return WavFile::Read(file);
        }();
        return babble;
    }

    // The game's tune for its main room, at the microphone's rate: made again only when the
    // build has made the tune again.
    static const std::vector<int16_t>& Music() {
        static const std::vector<int16_t> music = [] {
            namespace fs = std::filesystem;
            const fs::path file = CacheDir() / "music.wav";
            const fs::path tune = fs::path(ZANDOR_CONTENT_DIR) / "Audio" / "Music" / "RoomTheme.wav";
            if (!fs::is_regular_file(file) || fs::last_write_time(tune) > fs::last_write_time(file)) {
                fs::create_directories(CacheDir());
                const fs::path temporary = CacheDir() / ("music." + std::to_string(::getpid()) + ".tmp.wav");
                Run({"sox", "-R", tune.string(), "-r", std::to_string(Rate), "-c", "1", "-b", "16",
                     temporary.string()});
                fs::rename(temporary, file);
            }
            return WavFile::Read(file);
        }();
        return music;
    }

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
