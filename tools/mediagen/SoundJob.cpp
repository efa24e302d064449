/*
 * Turns a manifest line into a media job and, for the kinds sox can synthesise directly, makes the
 * clip. FromLine splits the line at '|' and passes recordings, instruments and songs to helpers
 * that build their own job types. Other kinds go through Parse, which yields the Segments a
 * SoundJob is built on. Effects turns those Segments into sox arguments, and Recipe and Generate
 * both use that list, so the recipe follows what sox is told to play. Faulty text throws a
 * ManifestError while the line is being read, before Generate can start sox for it.
 */
#include "tools/mediagen/SoundJob.h"

#include "tools/mediagen/InstrumentJob.h"
#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/NoteName.h"
#include "tools/mediagen/RecordingJob.h"
#include "tools/mediagen/ResourcePath.h"
#include "tools/mediagen/SongJob.h"
#include "tools/mediagen/SoxFormat.h"
#include "tools/mediagen/TempOutput.h"
#include "tools/mediagen/WavInfo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace MediaGen {

namespace {
using Segment = SoundJob::Segment;
using Kind = Segment::Kind;

// Appended to the errors about a line's shape. The kinds and arguments named here have to be kept
// in step with those that FromLine and Parse accept.
const char* const Usage = "expected \"RESOURCE_PATH | KIND ARGS\" with KIND one of: tone FREQ SECONDS, "
                          "chord FREQ1,FREQ2,... SECONDS, noise SECONDS, sweep FREQ_FROM FREQ_TO SECONDS, "
                          "melody NOTE:SECONDS,NOTE:SECONDS,..., trumpet|bell|piano NOTES [& NOTES], "
                          "song NOTES = WORDS / NOTES = WORDS ..., recording FILE [SECONDS]";

// Empty parts are kept, so the callers can report them: "a,,b" gives three parts and an empty text
// gives one. For the last part end is npos, and substr cuts the oversized count down to what is
// left.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(ManifestReader::Trim(text.substr(start, end - start)));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The whole text has to be used up: from_chars stops after the 1.5 of "1.5x", and the leftover 'x'
// makes it an error. from_chars also reads "inf" and "nan", hence isfinite; a NaN would slip
// through the callers' range tests, because comparing it with < or > is false.
double Number(const std::string& text, const char* what, const ManifestLine& line) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ManifestError(line, std::string(what) + " \"" + text + "\" is not a number");
    return value;
}

// Both limits are themselves allowed: 20 and 11000 pass, 19.9 throws.
double Frequency(const std::string& text, const ManifestLine& line) {
    const double hz = Number(text, "the frequency", line);
    if (hz < SoundJob::MinFrequency || hz > SoundJob::MaxFrequency)
        throw ManifestError(line, "the frequency " + text + " Hz is outside " +
                                      SoxFormat::Number(SoundJob::MinFrequency) + ".." +
                                      SoxFormat::Number(SoundJob::MaxFrequency) + " Hz");
    return hz;
}

// Limits a single length. Sums of several are checked by CheckLength or, for a melody, in Parse.
double Seconds(const std::string& text, const ManifestLine& line) {
    const double seconds = Number(text, "the length", line);
    // Under a millisecond sox would round the sound away to nothing.
    if (seconds < 0.001 || seconds > SoundJob::MaxSeconds)
        throw ManifestError(line, "the length " + text + " s is outside 0.001.." +
                                      SoxFormat::Number(SoundJob::MaxSeconds) + " s");
    return seconds;
}

// "C5:0.3" becomes a Note with one frequency, "R:0.2" a Rest with none. The length is read first,
// so an item wrong in both halves is reported for its length.
Segment Note(const std::string& item, const ManifestLine& line) {
    const auto parts = Split(item, ':');
    if (parts.size() != 2) throw ManifestError(line, "the melody note \"" + item + "\" is not NOTE:SECONDS");
    const double seconds = Seconds(parts[1], line);
    if (parts[0] == "R") return {Kind::Rest, {}, seconds};
    const auto hz = NoteName::Frequency(parts[0]);
    if (!hz)
        throw ManifestError(line, "the note \"" + parts[0] +
                                      "\" is not a note name like C5, F#4 or Bb3, nor R for a rest");
    return {Kind::Note, {*hz}, seconds};
}

// An instrument's notes, "C5:0.3,R:0.2,C4+E4+G4:0.8": a rest, a note, or a chord of notes
// joined by '+'. Blanks are forgiven.
std::vector<Instrument::Note> InstrumentNotes(std::string_view text, const ManifestLine& line) {
    // Blanks go before the splitting, so "C5 : 0.3, R:0.2" reads as "C5:0.3,R:0.2". Text without
    // anything else, such as the part after a trailing '&' or '/', counts as missing notes.
    std::string joined;
    for (const char c : text)
        if (c != ' ' && c != '\t') joined += c;
    if (joined.empty()) throw ManifestError(line, "the notes are missing; " + std::string(Usage));
    std::vector<Instrument::Note> notes;
    for (const auto& item : Split(joined, ',')) {
        const auto parts = Split(item, ':');
        if (parts.size() != 2) throw ManifestError(line, "the note \"" + item + "\" is not NOTE:SECONDS");
        // A rest keeps this empty frequency list. "C4+E4+G4:0.8" collects three frequencies that
        // share the one length.
        Instrument::Note note{{}, Seconds(parts[1], line)};
        if (parts[0] != "R")
            for (const auto& name : Split(parts[0], '+')) {
                const auto hz = NoteName::Frequency(name);
                if (!hz)
                    throw ManifestError(line,
                                        "the note \"" + name +
                                            "\" is not a note name like C5, F#4 or Bb3, nor R for a rest");
                note.frequencies.push_back(*hz);
            }
        notes.push_back(note);
    }
    return notes;
}

double NotesSeconds(const std::vector<Instrument::Note>& notes) {
    double total = 0;
    for (const auto& n : notes)
        total += n.seconds;
    return total;
}

// Needed besides the limit in Seconds: two notes of 61 s are each allowed, but together they last
// 122 s, over the 120 s maximum.
void CheckLength(double total, const ManifestLine& line) {
    if (total > SoundJob::MaxSeconds)
        throw ManifestError(line, "the sound lasts " + SoxFormat::Number(total) + " s, more than " +
                                      SoxFormat::Number(SoundJob::MaxSeconds) + " s");
}

std::unique_ptr<MediaJob> InstrumentLine(const ManifestLine& line, const std::string& path,
                                         const std::string& description, Instrument::Kind kind,
                                         std::string_view notes) {
    std::vector<InstrumentJob::Voice> voices;
    // Each voice is held to the maximum by itself and the lengths are not added up, so two voices
    // of 100 s pass.
    for (const auto& voice : Split(notes, '&')) {
        voices.push_back(InstrumentNotes(voice, line));
        CheckLength(NotesSeconds(voices.back()), line);
    }
    return std::make_unique<InstrumentJob>(line, path, description, kind, std::move(voices));
}

std::unique_ptr<MediaJob> SongLine(const ManifestLine& line, const std::string& path,
                                   const std::string& description, std::string_view text) {
    std::vector<SongJob::Phrase> phrases;
    double total = 0;
    for (const auto& phrase : Split(text, '/')) {
        // Only the first '=' divides a phrase; later ones stay in the words. Without one, equals
        // is npos, so the words are empty and the substr below takes the whole phrase as notes. A
        // '/' cannot appear in the words, since it has already started the next phrase.
        const size_t equals = phrase.find('=');
        const std::string words =
            equals == std::string::npos
                ? ""
                : std::string(ManifestReader::Trim(std::string_view(phrase).substr(equals + 1)));
        phrases.push_back({InstrumentNotes(std::string_view(phrase).substr(0, equals), line), words});
        total += NotesSeconds(phrases.back().notes);
    }
    // Phrases follow one another, so here it is their sum that must stay within the maximum.
    CheckLength(total, line);
    return std::make_unique<SongJob>(line, path, description, std::move(phrases));
}

std::unique_ptr<MediaJob> RecordingLine(const ManifestLine& line, const std::string& path,
                                        const std::vector<std::string>& words) {
    // The count includes the kind itself: "recording FILE" is 2 words, "recording FILE SECONDS" 3.
    if (words.size() != 2 && words.size() != 3)
        throw ManifestError(line, "recording takes a file and at most a length; " + std::string(Usage));
    // The recording's path stays inside the stamps' folder, like a resource path in the pack.
    const std::string file = ResourcePath::Check(words[1], line);
    // Left empty when no length is given, and RecordingJob then adds no trim effect.
    std::optional<double> seconds;
    if (words.size() == 3) seconds = Seconds(words[2], line);
    return std::make_unique<RecordingJob>(line, path, file, seconds);
}

// Needs at least one word, the kind; FromLine has already refused an empty list. Returns one
// Segment, except for a melody, which gives one per note or rest.
std::vector<Segment> Parse(const std::vector<std::string>& words, const ManifestLine& line) {
    const std::string& kind = words[0];
    // Counts the arguments without the kind, hence the + 1. The frequencies of a chord have to be
    // a single word: "chord 440, 550 1" has three arguments and is refused.
    const auto expect = [&](size_t count) {
        if (words.size() != count + 1)
            throw ManifestError(line, kind + " takes " + std::to_string(count) + " argument" +
                                          (count == 1 ? "" : "s") + "; " + Usage);
    };
    if (kind == "tone") {
        expect(2);
        return {{Kind::Tone, {Frequency(words[1], line)}, Seconds(words[2], line)}};
    }
    if (kind == "chord") {
        expect(2);
        std::vector<double> hz;
        for (const auto& f : Split(words[1], ','))
            hz.push_back(Frequency(f, line));
        return {{Kind::Chord, hz, Seconds(words[2], line)}};
    }
    if (kind == "noise") {
        expect(1);
        return {{Kind::Noise, {}, Seconds(words[1], line)}};
    }
    if (kind == "sweep") {
        expect(3);
        return {
            {Kind::Sweep, {Frequency(words[1], line), Frequency(words[2], line)}, Seconds(words[3], line)}};
    }
    if (kind == "melody") {
        // Spaces after the commas are forgiven: the notes are joined back together.
        std::string notes;
        // The number of words varies with the spacing, so expect cannot be used here.
        for (size_t i = 1; i < words.size(); ++i)
            notes += words[i];
        if (notes.empty()) throw ManifestError(line, "melody needs its notes; " + std::string(Usage));
        std::vector<Segment> segments;
        double total = 0;
        for (const auto& item : Split(notes, ',')) {
            segments.push_back(Note(item, line));
            total += segments.back().seconds;
        }
        if (total > SoundJob::MaxSeconds)
            throw ManifestError(line, "the melody lasts " + SoxFormat::Number(total) + " s, more than " +
                                          SoxFormat::Number(SoundJob::MaxSeconds) + " s");
        return segments;
    }
    throw ManifestError(line, "unknown sound kind \"" + kind + "\"; " + Usage);
}

// Builds the complete sox effect chain for one segment: generators, mix-down, fades and volume.
// The chain lasts exactly the segment's length, which Generate relies on when it checks the clip.
std::vector<std::string> Chain(const Segment& s) {
    using N = SoxFormat;
    const std::string length = N::Number(s.seconds);
    std::vector<std::string> chain{"synth", length};
    // Each kind's voice, attack and release: long enough not to click, short enough not
    // to blur what the sound is. Notes decay over their second half, like a struck
    // bell, which keeps a quick tune light.
    double attack = std::min(0.01, s.seconds / 4), release = std::min(0.05, s.seconds / 3), volume = 0.5;
    switch (s.kind) {
    case Kind::Tone:
    case Kind::Chord:
        for (double hz : s.frequencies)
            chain.insert(chain.end(), {"sine", N::Number(hz)});
        break;
    // The '/' makes sox sweep exponentially, with equal time for each octave: from 200 to 800 Hz
    // in 2 s it passes 400 Hz after 1 s.
    case Kind::Sweep:
        chain.insert(chain.end(), {"sine", N::Number(s.frequencies[0]) + "/" + N::Number(s.frequencies[1])});
        break;
    case Kind::Noise:
        chain.push_back("pinknoise");
        attack = std::min(0.02, s.seconds / 4);
        release = std::min(0.15, s.seconds / 3);
        volume = 0.3;
        break;
    case Kind::Note:
        // A triangle under the sine adds a little warmth without the buzz of a square.
        chain.insert(chain.end(),
                     {"sine", N::Number(s.frequencies[0]), "triangle", N::Number(s.frequencies[0])});
        // A 0.3 s note fades over its last 0.15 s. With an attack of at most a quarter, the fades
        // still fit.
        release = s.seconds / 2;
        break;
    case Kind::Rest:
        // A rest still needs a generator to take up its time; the zero volume silences it, so the
        // frequency is never heard.
        chain.insert(chain.end(), {"sine", "440"});
        volume = 0;
        break;
    }
    // Several generators make several channels; mix them down to one. Half-sine fades
    // start and end with no slope at all, so not even a short attack clicks.
    chain.insert(chain.end(), {"remix", "-", "fade", "h", N::Number(attack), length, N::Number(release),
                               "vol", N::Number(volume)});
    return chain;
}

double TotalSeconds(const std::vector<Segment>& segments) {
    double total = 0;
    for (const auto& s : segments)
        total += s.seconds;
    return total;
}
} // namespace

std::unique_ptr<MediaJob> SoundJob::FromLine(const ManifestLine& line) {
    // Only the first '|' counts; any later one stays in the description.
    const size_t bar = line.text.find('|');
    if (bar == std::string::npos) throw ManifestError(line, std::string(Usage) + "; the '|' is missing");
    const std::string path =
        ResourcePath::Check(ManifestReader::Trim(std::string_view(line.text).substr(0, bar)), line);
    const std::string description(ManifestReader::Trim(std::string_view(line.text).substr(bar + 1)));
    std::istringstream in(description);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (words.empty()) throw ManifestError(line, std::string(Usage) + "; the kind is missing");
    // Relies on the trimmed description starting with the kind, so that skipping its length leaves
    // just the arguments. This is a view into description, which has to outlive the calls that use
    // it.
    const std::string_view rest = std::string_view(description).substr(words[0].size());
    if (words[0] == "recording") return RecordingLine(line, path, words);
    if (const auto instrument = Instrument::Named(words[0]))
        return InstrumentLine(line, path, description, *instrument, rest);
    if (words[0] == "song") return SongLine(line, path, description, rest);
    // Words that match no kind end up here too, and Parse reports them as unknown.
    return std::make_unique<SoundJob>(line, path, description, Parse(words, line));
}

SoundJob::SoundJob(ManifestLine origin, std::string resourcePath, std::string text,
                   std::vector<Segment> parts)
    : MediaJob(std::move(origin), std::move(resourcePath)), description(std::move(text)),
      segments(std::move(parts)) {
}

std::vector<std::string> SoundJob::Outputs() const {
    return {ResourcePath() + ".wav"};
}

// A tone of 1 s and a melody of one note each give a single chain; a melody of three notes gives
// three, with two ":" between them.
std::vector<std::string> SoundJob::Effects() const {
    std::vector<std::string> effects;
    for (const auto& segment : segments) {
        // sox plays effect chains separated by ':' one after another.
        if (!effects.empty()) effects.push_back(":");
        const auto chain = Chain(segment);
        effects.insert(effects.end(), chain.begin(), chain.end());
    }
    return effects;
}

// Built from the sox arguments, not the manifest text: respacing a melody leaves the recipe as it
// was, while a change to Chain alters it.
std::string SoundJob::Recipe(const Toolbox&) const {
    std::string recipe = "sound 2\n";
    for (const auto& arg : Effects())
        recipe += arg + " ";
    return recipe;
}

void SoundJob::Generate(const Toolbox& tools) const {
    TempOutput clip(tools.outDir / Outputs().front());
    const auto format = SoxFormat::Arguments();
    // The format is given twice because sox applies such options to the file that follows: first
    // to the null input "-n", so that the synthesis runs at the clip's rate, then to the output.
    std::vector<std::string> args(format);
    args.push_back("-n");
    args.insert(args.end(), format.begin(), format.end());
    args.push_back(clip.Path().string());
    const auto effects = Effects();
    args.insert(args.end(), effects.begin(), effects.end());
    SoxFormat::Run(tools.sox, args);
    const auto info = WavInfo::Read(clip.Path());
    const double expected = TotalSeconds(segments);
    // The tolerance grows with the number of segments, since each may be rounded a little: a
    // melody of ten notes may be off by 0.1 s. This must come before Commit, so that a clip of the
    // wrong length is not put in place.
    if (!info || std::abs(info->Seconds() - expected) > 0.01 * segments.size())
        throw std::runtime_error(
            "sox made " + (info ? SoxFormat::Number(info->Seconds()) + " s" : "no WAV file") +
            " instead of " + SoxFormat::Number(expected) + " s of \"" + description + "\"");
    clip.Commit();
}

} // namespace MediaGen
