/*
 * Drives a whole run, from manifests to media files and a summary. Run reads the manifests into
 * jobs, refuses clashing outputs, finds the tools and lets each job check itself; errors up to
 * that point end the run before anything is made. It then fingerprints each job's recipe, skips
 * what the stamps show as current, copies what the cache holds and gives the rest to JobScheduler.
 * Stamps are saved before the failures are reported, and the result is 0 only when there were no
 * errors.
 */
#include "tools/mediagen/MediaGenerator.h"

#include "tools/mediagen/ContentHash.h"
#include "tools/mediagen/JobScheduler.h"
#include "tools/mediagen/ManifestError.h"
#include "tools/mediagen/ManifestKind.h"
#include "tools/mediagen/ManifestReader.h"
#include "tools/mediagen/MediaCache.h"
#include "tools/mediagen/PetVoice.h"
#include "tools/mediagen/PictureRenderer.h"
#include "tools/mediagen/StampFile.h"
#include "tools/mediagen/ToolLocator.h"

#include <chrono>
#include <map>
#include <optional>
#include <sched.h>
#include <thread>

namespace MediaGen {

namespace {
// The cores this process may run on, which under taskset or a container's cpuset is
// fewer than the machine has.
unsigned UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    return std::max(1u, std::thread::hardware_concurrency());
}

// A matching stamp says nothing about files deleted since, so the disk is asked as well.
bool OutputsPresent(const MediaJob& job, const std::filesystem::path& outDir) {
    std::error_code ignored;
    for (const auto& output : job.Outputs())
        if (!std::filesystem::is_regular_file(outDir / output, ignored)) return false;
    return true;
}
} // namespace

MediaGenerator::MediaGenerator(GeneratorOptions opts) : options(std::move(opts)) {
}

std::vector<std::unique_ptr<MediaJob>> MediaGenerator::ReadManifests(std::vector<std::string>& errors) const {
    // Keyed by ManifestKind::name; a kind without an entry here makes at() throw.
    const std::map<std::string, const std::vector<std::filesystem::path>*> given = {
        {"pictures", &options.pictures},
        {"voice", &options.voice},
        {"sounds", &options.sounds},
        {"vectors", &options.vectors}};
    std::vector<std::unique_ptr<MediaJob>> jobs;
    for (const auto& kind : ManifestKind::All())
        for (const auto& manifest : *given.at(kind.name)) {
            // Two levels of catching: a bad line costs only that line, while an unreadable file or
            // one with invalid UTF-8 gives no jobs at all. Either way reading goes on, so one run
            // reports the faults of all manifests.
            try {
                for (const auto& line : ManifestReader::Read(manifest, kind.comments)) {
                    try {
                        jobs.push_back(kind.fromLine(line));
                    } catch (const ManifestError& e) {
                        errors.push_back(e.what());
                    }
                }
            } catch (const ManifestError& e) {
                errors.push_back(e.what());
            }
        }
    return jobs;
}

// Two jobs with one output could write it at the same time from different threads. Stamps are also
// filed under a job's first output, which must therefore belong to one job.
void MediaGenerator::CheckUniqueOutputs(const std::vector<std::unique_ptr<MediaJob>>& jobs,
                                        std::vector<std::string>& errors) {
    std::map<std::string, const MediaJob*> owners;
    for (const auto& job : jobs)
        for (const auto& output : job->Outputs()) {
            // emplace keeps the existing entry, so a third claim is also reported against the
            // first owner.
            const auto [it, fresh] = owners.emplace(output, job.get());
            if (!fresh) {
                const auto& first = it->second->Origin();
                errors.push_back(
                    ManifestError(job->Origin(), "makes " + output + ", which " + first.file.string() + ":" +
                                                     std::to_string(first.number) + " makes already")
                        .what());
            }
        }
}

int MediaGenerator::Run(std::ostream& out, std::ostream& err) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> errors;
    auto jobs = ReadManifests(errors);
    CheckUniqueOutputs(jobs, errors);
    const auto report = [&] {
        for (const auto& e : errors)
            err << e << '\n';
        return 1;
    };
    if (!errors.empty()) return report();

    Toolbox tools;
    tools.outDir = options.outDir;
    std::optional<PictureRenderer> renderer;
    try {
        // Each kind of manifest needs its tools even when it is empty, so a machine that
        // lacks one finds out on the first build, not when the first line arrives.
        if (!options.pictures.empty())
            renderer.emplace(ToolLocator::DataFile(options.font, "fonts-noto-color-emoji"));
        // The toolbox only borrows the renderer, which has to live in this function until the
        // scheduler is done. Null is left only when no picture manifest was given.
        tools.pictures = renderer ? &*renderer : nullptr;
        // Songs have words, so sounds need the voice's tools too.
        if (!options.voice.empty() || !options.sounds.empty()) {
            tools.festival = ToolLocator::Program(options.festival, "festival");
            tools.text2wave = ToolLocator::Program("text2wave", "festival");
            // The returned path is not needed; the call is made for its check alone.
            ToolLocator::DataFile(PetVoice::FestivalVoiceFile, "festvox-us-slt-hts");
            tools.espeak = ToolLocator::Program(options.espeak, "espeak-ng");
            tools.sox = ToolLocator::Program(options.sox, "sox");
        }
        tools.recordings = options.recordings;
        if (!options.vectors.empty()) tools.rsvg = ToolLocator::Program(options.rsvg, "librsvg2-bin");
    } catch (const std::exception& e) {
        errors.push_back(std::string("zandor_mediagen: ") + e.what());
        return report();
    }
    // The checks need the filled toolbox, and all of them run before the first job starts, so a
    // bad entry is reported without waiting for the good ones to be generated.
    for (const auto& job : jobs) {
        try {
            job->Check(tools);
        } catch (const ManifestError& e) {
            errors.push_back(e.what());
        }
    }
    if (!errors.empty()) return report();

    std::optional<StampFile> stamps;
    if (!options.stamps.empty()) stamps.emplace(options.stamps);
    std::map<const MediaJob*, std::string> fingerprints;
    std::optional<MediaCache> cache;
    if (!options.cache.empty()) cache.emplace(options.cache);
    std::vector<const MediaJob*> pending;
    size_t fetched = 0;
    for (const auto& job : jobs) {
        // Recipes may depend on the tools, so this has to come after they are located. The map is
        // filled completely before any thread starts, and the callback below only looks up keys
        // that exist.
        const auto& fingerprint = fingerprints[job.get()] = ContentHash::Of(job->Recipe(tools));
        const std::string* recorded = stamps ? stamps->Find(job->Outputs().front()) : nullptr;
        // An entry is skipped only if its stamp matches and its files are there. Without a stamp
        // file no entry is skipped here, though the cache may still supply it.
        if (recorded && *recorded == fingerprint && OutputsPresent(*job, options.outDir)) continue;
        if (cache && cache->Fetch(fingerprint, job->Outputs(), options.outDir)) {
            ++fetched;
            // A fetched entry is stamped like a generated one, so the next run finds it up to
            // date.
            if (stamps) stamps->Set(job->Outputs().front(), fingerprint);
            continue;
        }
        pending.push_back(job.get());
    }

    const unsigned workers = options.jobs ? options.jobs : UsableCores();
    // The scheduler calls this back under its lock, one job at a time, so the stamps need no lock
    // of their own. Failed jobs do not get here and keep their old stamp, if any, which does not
    // make them current unless fingerprint and files both match.
    const auto failures = JobScheduler::Run(pending, tools, workers, [&](const MediaJob& job) {
        if (stamps) stamps->Set(job.Outputs().front(), fingerprints[&job]);
        if (cache) cache->Store(fingerprints[&job], job.Outputs(), options.outDir);
    });
    // What did succeed is kept, so the next build only redoes the failures.
    if (stamps) stamps->Save();

    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Pending counts the failures too. With 10 entries, 4 pending, 2 fetched and 1 failed, this
    // prints 3 generated, 2 from the cache, 10 - 4 - 2 = 4 up to date and 1 failed.
    out << "zandor_mediagen: " << jobs.size() << " entries, " << pending.size() - failures.size()
        << " generated, " << fetched << " from the cache, " << jobs.size() - pending.size() - fetched
        << " up to date, " << failures.size() << " failed (" << ms.count() << " ms, " << workers
        << " workers)";
    if (PetVoice::SaidByEspeak() > 0) out << "; " << PetVoice::SaidByEspeak() << " texts said by espeak-ng";
    out << "\n";
    // The errors list is empty up to here, since earlier errors have already returned, so the
    // final report holds just the failed jobs, each with its manifest line.
    for (const auto& f : failures)
        errors.push_back(ManifestError(f.job->Origin(), f.message).what());
    return errors.empty() ? 0 : report();
}

} // namespace MediaGen
