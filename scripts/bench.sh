#!/usr/bin/env bash
# The performance report: builds the release tree, runs every benchmark program of the
# project (build/bench/bench_*) and the executable's own start-up and memory measurements,
# and prints one table with each figure beside its goal.
#   scripts/bench.sh [--repetitions N] [--json FILE]   (ZANDOR_BUILD picks the build tree, default build/)
# Medians over N repetitions (default 3). Save timings use ZANDOR_BENCH_DIR (default: the
# temp folder) so that the figure is that of the disk the game would save to.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repetitions=3
json_out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --json) json_out="$2"; shift 2 ;;
    *) echo "usage: $0 [--repetitions N] [--json FILE]" >&2; exit 2 ;;
  esac
done
"$root/scripts/setup.sh"
build="${ZANDOR_BUILD:-$root/build}"
mkdir -p "$build"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANDOR_BENCH=ON > "$build/bench-build.log" 2>&1 \
  || { tail -n 40 "$build/bench-build.log"; exit 1; }

results="$(mktemp -d "${TMPDIR:-/tmp}/zandor-bench-XXXXXX")"
trap 'rm -rf "$results"' EXIT

# The machine is often shared: its load when the run began goes into the table's heading.
cut -d' ' -f1 /proc/loadavg > "$results/load_start.txt"
# Every benchmark program, each into its own JSON file.
for program in "$build"/bench/bench_*; do
  [ -x "$program" ] || continue
  name="$(basename "$program")"
  echo "bench: $name" >&2
  "$program" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json --benchmark_out="$results/$name.json" --benchmark_out_format=json > /dev/null \
    || { echo "bench: $name failed" >&2; exit 1; }
done

# The executable itself: wall time from process start to the main room open (headless, so
# the figure is the game's own start-up without a window), and its peak resident memory.
play="$results/play"
mkdir -p "$play"
printf 'clock 2026-12-22T08:00:00+01:00\nwait 1.5\n' > "$play/start.scn"
: > "$results/startup.txt"
for i in $(seq 1 5); do
  rm -f "$play"/prefs.sqlite3*
  start=$(date +%s%N)
  "$build/zandor" --headless --scenario "$play/start.scn" --prefs "$play/prefs.sqlite3" --trace "$play/start.trace"
  end=$(date +%s%N)
  grep -q " scene RoomMain" "$play/start.trace" || { echo "bench: the main room did not open" >&2; exit 1; }
  echo $(( (end - start) / 1000 )) >> "$results/startup.txt"
done
# A long stretch of play: the pack's chat, game, song and need-bar scenarios, each from a
# fresh start of the game, ten times over.
{
  echo "clock 2026-12-22T08:00:00+01:00"
  for round in $(seq 1 10); do
    for part in chat/social-chat-by-voice minigames/memory-won spine/song hud/need-bars progress/time-away; do
      echo "restart"
      grep -v -E '^\s*(clock|screenshot)' "$root/content/scenarios/$part.scn"
    done
  done
} > "$play/busy.scn"
rm -f "$play"/prefs.sqlite3*
if ! /usr/bin/time -f "%M" -o "$results/peak_kb.txt" \
  "$build/zandor" --headless --scenario "$play/busy.scn" --prefs "$play/prefs.sqlite3" --trace /dev/null 2> "$play/busy.err"; then
  echo "bench: the long play stopped early: $(tail -n 1 "$play/busy.err")" >&2
fi

python3 - "$results" "$json_out" <<'PY'
import glob, json, os, platform, statistics, sys

results, json_out = sys.argv[1], sys.argv[2]
runs = {}
programs = {}  # program name -> the names of its benchmarks
for path in glob.glob(os.path.join(results, "bench_*.json")):
    program = os.path.basename(path)[:-len(".json")]
    data = json.load(open(path))
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        runs[name] = b
        programs.setdefault(program, []).append(name)

def unit_seconds(unit):
    return {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[unit]

def seconds(name):
    b = runs.get(name)
    return None if b is None else b["real_time"] * unit_seconds(b["time_unit"])

def counter(name, key):
    b = runs.get(name)
    return None if b is None or key not in b else float(b[key])

def fmt_time(s):
    if s is None: return "not measured"
    if s < 1e-6: return f"{s * 1e9:.0f} ns"
    if s < 1e-3: return f"{s * 1e6:.1f} µs"
    if s < 1: return f"{s * 1e3:.1f} ms"
    return f"{s:.2f} s"

rows = []  # (what, figure, goal, verdict)
def row(what, value, text, goal, ok):
    verdict = "—" if ok is None else ("met" if ok else "MISSED")
    if value is None: verdict = "not measured"
    rows.append((what, text, goal, verdict))

def find(prefix):
    return next((n for n in runs if n.startswith(prefix)), None)

empty = seconds(find("EmptyFrame") or "")
row("Engine: empty frame", empty, fmt_time(empty), "—", None)
objects = seconds(find("ObjectsFrame") or "")
row("Engine: frame, 1,000 updating objects", objects, fmt_time(objects), "< 100 µs", objects is not None and objects < 100e-6)
idle = seconds(find("MainSceneIdleFrame") or "")
row("Main scene + main room: idle frame (headless)", idle, fmt_time(idle), "< 20 µs", idle is not None and idle < 20e-6)
day = seconds(find("MainSceneSimulatedDay") or "")
row("Simulated speed: one day of the idle main room", day,
    fmt_time(day) + (f" ({86400 / day:,.0f}× real time)" if day else ""), "< 30 s", day is not None and day < 30)
hour = seconds(find("SimulatedHourIdle") or "")
row("Engine: one simulated hour, 20 objects", hour, fmt_time(hour), "—", None)

startups = [int(x) / 1e6 for x in open(os.path.join(results, "startup.txt")).read().split()]
startup = statistics.median(startups) if startups else None
row("Start-up: process start to the main room (headless)", startup, fmt_time(startup), "< 1 s", startup is not None and startup < 1)

save = find("BM_NeedsSaveGroup")
fsync = find("BM_RewriteFileAndFsync")
p50, p99 = counter(save, "p50_us") if save else None, counter(save, "p99_us") if save else None
b50, b99 = counter(fsync, "p50_us") if fsync else None, counter(fsync, "p99_us") if fsync else None
if p50 is not None:
    row("Save group p50 (fsync baseline)", p50, f"{p50:.0f} µs ({b50:.0f} µs)" if b50 else f"{p50:.0f} µs",
        "≤ baseline", b50 is not None and p50 <= b50)
    row("Save group p99 (fsync baseline)", p99, f"{p99:.0f} µs ({b99:.0f} µs)" if b99 else f"{p99:.0f} µs",
        "< 1 ms and ≤ baseline", p99 < 1000 and (b99 is None or p99 <= b99))
else:
    row("Save group p50 / p99", None, "not measured", "p99 < 1 ms, ≤ fsync baseline", None)

# The recogniser's benchmark, one run per set of speech (each a decoder's whole hearing of
# the content, so one repetition): one row per set with every figure and the goal of each.
speech_sets = [("adult", "adult voices, quiet", 95), ("child_tune", "child-like voices (tuning)", 95),
               ("child_report", "child-like voices (held apart)", 95),
               ("noisy10_tune", "noise at 10 dB (tuning)", 95), ("noisy10_report", "noise at 10 dB (held apart)", 95),
               ("noisy5_tune", "noise at 5 dB (tuning)", 85), ("noisy5_report", "noise at 5 dB (held apart)", 85),
               ("child_other", "child-like voices unlike every set", 95),
               ("noisy10_other", "noise at 10 dB, voices unlike every set", 95),
               ("noisy5_other", "noise at 5 dB, voices unlike every set", 85),
               ("child_flite", "child-like voices of another synthesizer (flite)", 95),
               ("noisy10_flite", "noise at 10 dB, voices of another synthesizer", 95),
               ("noisy5_flite", "noise at 5 dB, voices of another synthesizer", 85),
               ("hall_child", "child-like voices (held apart) in a large bare room", 95),
               ("rooms10_report", "music or a fan at 10 dB (held apart)", 95),
               ("rooms5_report", "music or a fan at 5 dB (held apart)", 85),
               ("sentences_tune", "child-like answers in a sentence (tuning)", 95),
               ("sentences_report", "child-like answers in a sentence (held apart)", 95),
               ("noisy10_sentences", "answers in a sentence at 10 dB (held apart)", 95)]
for key, label, goal in speech_sets:
    name = next((n for n in runs if n.startswith(f"BM_RecogniseGeneratedSpeech/{key}/")), None)
    what = f"Recogniser, {label}: answers taken / false matches / no-alikes / rtf / latency"
    goal_text = f"≥ {goal} % / 0 / 0 / < 0.2 / < 300 ms"
    b = runs.get(name) if name else None
    if b is None:
        rows.append((what, "not measured", goal_text, "not measured"))
        continue
    if b.get("error_occurred"):
        rows.append((what, "failed: " + b.get("error_message", "?"), goal_text, "not measured"))
        continue
    c = lambda k: float(b.get(k, float("nan")))
    figure = (f"{c('recognised_pct'):.1f} % / {c('false_matches'):.0f} of {c('false_trials'):.0f} / "
              f"{c('no_sound_alikes'):.0f} / {c('rtf'):.3f} / {c('latency_ms'):.0f} ms "
              f"(near words {c('near_matches'):.0f}, taken for yes or no {c('yes_no_matches'):.0f}"
              + (f", the room alone {c('noise_matches'):.0f} of {c('noise_trials'):.0f}" if c("noise_trials") > 0 else "")
              + ")")
    ok = (c("recognised_pct") >= goal and c("false_matches") == 0 and c("no_sound_alikes") == 0
          and c("rtf") < 0.2 and c("latency_ms") < 300)
    rows.append((what, figure, goal_text, "met" if ok else "MISSED"))

# The window's programs (bench_Window*, bench_StartUp*) are measured in a real window under
# Xvfb. Their figure is a counter in milliseconds or seconds when they report one, else the
# median time of their first benchmark; a tree built without them says so.
def window_row(what, prefix, counters, goal, limit):
    names = [n for p, ns in sorted(programs.items()) if p.startswith(prefix) for n in ns]
    if not names:
        rows.append((what, "not built", goal, "not measured"))
        return
    failed = next((runs[n] for n in names if runs[n].get("error_occurred")), None)
    if failed is not None:
        rows.append((what, "failed: " + failed.get("error_message", "?"), goal, "not measured"))
        return
    value = next((counter(n, key) * scale for n in names for key, scale in counters if counter(n, key) is not None),
                 seconds(names[0]))
    row(what, value, fmt_time(value), goal, value is not None and value < limit)
window_row("Window: main room frame under Xvfb, median", "bench_WindowFrame", [("median_ms", 1e-3)], "median < 8 ms", 8e-3)
# The game left at rest in the main room's window: the share of one core it keeps busy (all
# its threads, Mesa's included) and the memory it holds, beside the window frame's time.
rest = next((n for p, ns in sorted(programs.items()) if p.startswith("bench_WindowAtRest") for n in ns), None)
if rest is None:
    rows.append(("Window: main room at rest, CPU (all threads)", "not built", "≤ 15 % of a core", "not measured"))
    rows.append(("Window: main room at rest, resident memory", "not built", "≤ 120 MB", "not measured"))
elif runs[rest].get("error_occurred"):
    rows.append(("Window: main room at rest", "failed: " + runs[rest].get("error_message", "?"), "≤ 15 %, ≤ 120 MB",
                 "not measured"))
else:
    cpu_pct, rss_mb = counter(rest, "cpu_pct"), counter(rest, "rss_mb")
    row("Window: main room at rest, CPU (all threads)", cpu_pct, f"{cpu_pct:.1f} % of a core", "≤ 15 % of a core",
        cpu_pct is not None and cpu_pct <= 15)
    row("Window: main room at rest, resident memory", rss_mb, f"{rss_mb:.0f} MB", "≤ 120 MB",
        rss_mb is not None and rss_mb <= 120)
window_row("Start-up: process start to the main room drawn (window)", "bench_StartUp", [("median_ms", 1e-3)],
           "< 1 s + 1 s settle", 2.0)

peak_kb = int(open(os.path.join(results, "peak_kb.txt")).read().split()[-1])
row("Peak resident memory: ten rounds of the pack's play", peak_kb, f"{peak_kb / 1024:.0f} MiB", "< 200 MiB", peak_kb < 200 * 1024)

# Benchmarks this table has no row for yet still show, so none is left out.
known = ("EmptyFrame", "ObjectsFrame", "MainSceneIdleFrame", "MainSceneSimulatedDay", "SimulatedHourIdle",
         "BM_NeedsSaveGroup", "BM_RewriteFileAndFsync", "BM_RecogniseGeneratedSpeech")
own_rows = tuple(n for p, ns in programs.items() if p.startswith(("bench_Window", "bench_StartUp")) for n in ns)
for name, b in sorted(runs.items()):
    if not name.startswith(known) and name not in own_rows:
        s = seconds(name)
        rows.append((name, fmt_time(s), "—", "—"))

cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), platform.machine())
load = os.getloadavg()[0]
load_start = float(open(os.path.join(results, "load_start.txt")).read())
guest = " guest" if any(l.startswith("flags") and " hypervisor" in l for l in open("/proc/cpuinfo")) else ""
print(f"\nZandor performance report — {cpu}, {os.cpu_count()} cores{guest}, load {load_start:.0f} at the start "
      f"and {load:.0f} at the end; medians\n")
widths = [max(len(r[i]) for r in rows + [("What", "Figure", "Goal", "Verdict")]) for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
print(line(("What", "Figure", "Goal", "Verdict")))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
if json_out:
    json.dump([dict(zip(("what", "figure", "goal", "verdict"), r)) for r in rows], open(json_out, "w"), indent=1)
PY
