#include "tools/mediagen/PetVoice.h"

#include "tools/mediagen/ProcessRunner.h"
#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace MediaGen {

namespace {
// Both engines pad their speech with silence; trimmed, the pet answers as soon as the line
// ends. A little padding stays so nothing starts abruptly.
const std::vector<std::string> TrimAndLevel{"silence", "1",  "0.01", "0.2%", "reverse",
                                            "silence", "1",  "0.01", "0.2%", "reverse",
                                            "norm",    "-1", "pad",  "0.02", "0.05"};

bool Audible(const std::filesystem::path& clip) {
    const auto info = WavInfo::Read(clip);
    return info && info->peak >= 0.01 && info->Seconds() > 0.1;
}

std::string Failure(const std::string& what, const ProcessResult& result) {
    return what + " failed (exit " + std::to_string(result.exitCode) + "): " + result.output;
}

// The text festival reads: a word alone ends with a full stop, which gives it the falling
// tone of a word named, not the rising one of a list going on.
std::string FestivalText(const std::string& text) {
    return PetVoice::IsWord(text) ? text + "." : text;
}

double FestivalRate(std::string_view text) {
    return PetVoice::IsWord(text) ? PetVoice::WordRate : PetVoice::LineRate;
}

std::vector<std::string> Conversion(const std::filesystem::path& from, const std::filesystem::path& to,
                                    bool raise) {
    std::vector<std::string> args{from.string()};
    const auto format = SoxFormat::Arguments();
    args.insert(args.end(), format.begin(), format.end());
    args.push_back(to.string());
    if (raise) args.insert(args.end(), {"speed", std::to_string(PetVoice::RaiseCents) + "c"});
    args.insert(args.end(), TrimAndLevel.begin(), TrimAndLevel.end());
    return args;
}

// Festival starts with a Lisp heap of ten million cells (over 300 MB) unless told otherwise,
// and clearing it is most of a start's cost; saying a line needs a fraction of it.
constexpr const char* FestivalHeap = "2000000";

// A path as a Scheme string. Ours never hold a quote or a backslash; one that did is refused
// rather than allowed to end the string.
std::string SchemeString(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.find_first_of("\"\\") != std::string::npos)
        throw std::runtime_error("festival cannot be given the path " + text +
                                 ": it holds a quote or a backslash");
    return "\"" + text + "\"";
}

// Festival reads the text from a file, as text to say, never as Scheme: its own text2wave
// script does the reading, loaded into a festival started with a smaller heap.
std::string SayWithFestival(const Toolbox& tools, const std::string& text,
                            const std::filesystem::path& clip) {
    TempOutput script(std::filesystem::path(clip).replace_extension(".txt"));
    TempOutput spoken(clip);
    {
        std::ofstream out(script.Path(), std::ios::binary);
        out << FestivalText(text) << '\n';
        if (!out.flush()) return "cannot write " + script.Path().string();
    }
    // text2wave starts festival's set-up afresh, so the voice and its rate are chosen by
    // text2wave's own -eval options, given to it as its arguments.
    const std::string voice = std::string("\"(voice_") + PetVoice::FestivalVoice + ")\"";
    const std::string setRate =
        "\"(set! hts_engine_params (append hts_engine_params (list (list \\\"-r\\\" " +
        SoxFormat::Number(FestivalRate(text)) + "))))\"";
    const std::string arguments = "(set! argv (list \"-eval\" " + voice + " \"-eval\" " + setRate + " " +
                                  SchemeString(script.Path()) + " \"-o\" " + SchemeString(spoken.Path()) +
                                  "))";
    const auto said = ProcessRunner::Run(tools.festival, {"--heap", FestivalHeap, "-b", arguments,
                                                          "(load " + SchemeString(tools.text2wave) + ")"});
    if (said.exitCode != 0) return Failure("festival", said);
    const auto converted = ProcessRunner::Run(tools.sox, Conversion(spoken.Path(), clip, true));
    if (converted.exitCode != 0) return Failure("sox", converted);
    return Audible(clip) ? "" : "festival gave no audible speech";
}

void SayWithEspeak(const Toolbox& tools, const std::string& text, const std::filesystem::path& clip) {
    TempOutput spoken(clip);
    // "--" ends the options: a line that starts with '-' is still something to say.
    const auto said = ProcessRunner::Run(tools.espeak, {"-v", PetVoice::EspeakVoice, "-s",
                                                        std::to_string(PetVoice::EspeakWordsPerMinute), "-p",
                                                        std::to_string(PetVoice::EspeakPitch), "-w",
                                                        spoken.Path().string(), "--", text});
    if (said.exitCode != 0) throw std::runtime_error(Failure("espeak-ng", said));
    const auto converted = ProcessRunner::Run(tools.sox, Conversion(spoken.Path(), clip, false));
    if (converted.exitCode != 0) throw std::runtime_error(Failure("sox", converted));
    if (!Audible(clip)) throw std::runtime_error("the text \"" + text + "\" gave no audible speech");
}
} // namespace

bool PetVoice::IsWord(std::string_view text) {
    int words = 0;
    bool inWord = false;
    for (const char c : text) {
        if (c == '.' || c == '!' || c == '?' || c == ',' || c == ';' || c == ':') return false;
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words >= 1 && words <= 2;
}

PetVoice::Engine PetVoice::EngineFor(std::string_view text) {
    for (const unsigned char c : text)
        if (c >= 0x80) return Engine::Espeak;
    return Engine::Festival;
}

std::string PetVoice::Recipe(std::string_view text) {
    std::string recipe;
    if (EngineFor(text) == Engine::Festival)
        recipe = std::string("festival ") + FestivalVoice + " rate " + SoxFormat::Number(FestivalRate(text)) +
                 " speed " + std::to_string(RaiseCents) + "c" + (IsWord(text) ? " word" : "");
    else
        recipe = std::string("espeak-ng ") + EspeakVoice + " " + std::to_string(EspeakWordsPerMinute) + " " +
                 std::to_string(EspeakPitch);
    recipe += "\n";
    for (const auto& arg : TrimAndLevel)
        recipe += arg + " ";
    return recipe;
}

void PetVoice::Say(const Toolbox& tools, const std::string& text, const std::filesystem::path& clip) {
    if (EngineFor(text) == Engine::Festival && SayWithFestival(tools, text, clip).empty()) return;
    SayWithEspeak(tools, text, clip);
    ++saidByEspeak;
}

} // namespace MediaGen
