#!/usr/bin/env python3
"""Adapts PocketSphinx's US English acoustic model to young voices and noisy rooms.

The stock model learnt from adults in quiet rooms, and hears a young child, or anyone over
a television, far less well. This makes speech like theirs (espeak-ng voices raised to a
child's pitch and pace, in a small room, in noise) and moves the model toward it with
SphinxTrain's MAP adaptation, which keeps what the stock model knows where the made speech
says nothing new. The recogniser takes a steady noise out of what it hears before the model
hears it; so the made speech is cleaned by the same program first (--suppressor, the game's
own code), and the model learns what that cleaning leaves of a voice and of a room.

The sentences are random strings of common words, never one that the content pack or the
test and benchmark speech says, and the voices are none that a test or benchmark hears: the
recogniser is measured on speech the adaptation never heard.

    speechmodel.py --stock DIR --dict FILE --words FILE --out DIR --cache DIR
                   --suppressor PROGRAM --suppressor-source FILE...
                   [--exclude PATH]... [--sphinxtrain DIR] [--work DIR] [--jobs N]

--out receives en-us/ (the acoustic model), the dictionary, corpus-words.txt (every word the
made speech says), adaptation.json (the recipe and what came of it) and noise-suppressed,
which tells the recogniser to clean what it hears as the made speech was cleaned. A model made before
from the same recipe and inputs is copied from --cache instead of being made again.
"""

# ================================================================================================
# THE RECIPE: everything that decides what the model is adapted on. Change freely: the build
# adapts the model afresh whenever a value here changes, and keeps each result in its cache.
# ================================================================================================
RECIPE = {
    "utterances": 20000,
    "seed": 1,
    # The sentences: 2 to 6 words drawn from the first 4000 of the common-words list.
    "common_words": 4000,
    "words_per_utterance": [2, 6],
    # espeak-ng variants of en-us, none of which a test or benchmark set says its words in,
    # at a pace in words per minute.
    "voices": ["m4", "m5", "m8", "klatt3", "klatt4", "klatt5", "klatt6",
               "Annie", "linda", "john", "max", "adam", "aunty", "belinda"],
    "rate": [120, 170],
    # A child: pitch and formants raised by this many semitones (sox pitch), the pace
    # changed by this factor with the pitch kept (sox tempo -s).
    "child_probability": 0.5,
    "child_semitones": [3.0, 7.5],
    "child_tempo": [0.9, 1.15],
    # A small room's reverberation (sox reverb's arguments), on any voice.
    "reverb_probability": 0.5,
    "reverb": ["20", "50", "30", "100", "0", "-8"],
    # A noisy room: sox's pink, brown or white noise, or the babble of several made voices
    # talking at once, at a signal-to-noise ratio over the speech (by RMS) in dB.
    "noise_probability": 0.6,
    "noise_kinds": ["pink", "brown", "babble", "white"],
    "snr_db": [3.0, 15.0],
    "babble_talkers": 6,
    "babble_words": 120,
    "babble_seconds": 40,
    # Seconds of silence before and after each sentence.
    "padding": 0.4,
    # map_adapt's prior, the same for every parameter (fixed): the larger, the closer the result
    # stays to the stock model. Left to map_adapt to estimate, it kept the model so close to the
    # stock one that children and noisy rooms gained little.
    "tau": 1.0,
    "fixed_tau": True,
    # Passes over the speech: the first aligns it with its words under the stock model, which
    # hears a child so badly that it gives up on one sentence in sixteen and places the sounds
    # of others poorly; each further pass aligns it under the model the last one made, and
    # moves that model on. A third pass took more unrelated speech for answers in noise.
    "passes": 2,
}
# ================================================================================================

import argparse
import concurrent.futures
import dataclasses
import hashlib
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

# The build runs this from the source tree, which it never writes into.
sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import sendump  # noqa: E402

RATE = 16000
# bw's share of the corpus per process, fixed rather than one per core: map_adapt sums the
# parts' counts in floating point, and the model must not depend on the machine it was made on.
BW_PARTS = 14
# mk_s2sendump raises weights under this to it: lower than any weight of the stock model, so
# that what the adaptation leaves alone comes back as it was.
MIXTURE_WEIGHT_FLOOR = "1e-8"
# An acoustic model's files, the stock one's and the adapted one's alike: the adaptation
# changes means, variances, transition_matrices and sendump and keeps the others.
MODEL_FILES = ["feat.params", "mdef", "means", "variances", "transition_matrices", "noisedict",
               "sendump", "README"]
# What the recogniser looks for to know that the model learnt from cleaned speech.
SUPPRESSED_MARK = "noise-suppressed"
OUTPUT_FILES = ["cmudict-en-us.dict", "corpus-words.txt", "adaptation.json", SUPPRESSED_MARK] + \
    ["en-us/" + f for f in MODEL_FILES]
PACKAGES = {"espeak-ng": "espeak-ng", "sox": "sox", "sphinx_fe": "sphinxbase-utils",
            "pocketsphinx_mdef_convert": "pocketsphinx", "bw": "sphinxtrain",
            "map_adapt": "sphinxtrain", "mk_s2sendump": "sphinxtrain"}
# Numbers in the programs' arguments and output always with a point.
ENVIRONMENT = {**{k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"},
               "LC_ALL": "C"}


class Failure(Exception):
    pass


# ----------------------------------------------------------------------------------- programs

class Programs:
    """Where each program the adaptation runs is, found before any work starts."""

    def __init__(self, sphinxtrain, suppressor):
        self.path = {}
        if not os.access(suppressor, os.X_OK):
            raise Failure(f"the noise suppressor {suppressor} is not an executable program: build zandor_suppressnoise")
        self.path["suppressor"] = suppressor
        for name, package in PACKAGES.items():
            if package == "sphinxtrain":
                found = Path(sphinxtrain) / name
                found = str(found) if os.access(found, os.X_OK) else None
                where = f"in {sphinxtrain}"
            else:
                found = shutil.which(name)
                where = "on the PATH"
            if not found:
                raise Failure(f"{name} is not {where}: install the Debian package {package}")
            self.path[name] = found

    def run(self, name, args, what, log=None):
        """Runs a program with its output kept in `log` (or in memory); a failure names the
        program, what it was doing and where its output went."""
        command = [self.path[name]] + [str(a) for a in args]
        try:
            done = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, env=ENVIRONMENT)
        except OSError as e:
            raise Failure(f"{what}: cannot run {name}: {e.strerror}")
        if log:
            Path(log).write_bytes(done.stdout)
        if done.returncode != 0:
            tail = "\n".join(done.stdout.decode(errors="replace").splitlines()[-8:])
            where = f" (its output is in {log})" if log else ""
            raise Failure(f"{what}: {name} failed with exit status {done.returncode}{where}:\n{tail}")
        return done.stdout.decode(errors="replace")

    def fingerprint(self):
        """What tells one version of the programs from another."""
        h = hashlib.sha256()
        for name in ("espeak-ng", "sox"):
            h.update(self.run(name, ["--version"], f"asking {name} its version").encode())
        for name in ("sphinx_fe", "pocketsphinx_mdef_convert", "bw", "map_adapt", "mk_s2sendump"):
            h.update(Path(self.path[name]).read_bytes())
        return h.hexdigest()


def parallel(jobs, work, items):
    """work(item) for every item on `jobs` threads; the first failure stops the rest."""
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(work, item) for item in items]
        try:
            return [f.result() for f in futures]
        except BaseException:
            for f in futures:
                f.cancel()
            raise


# -------------------------------------------------------------------------------------- inputs

def read_text(path, what):
    try:
        return Path(path).read_text(encoding="utf-8", errors="replace")
    except OSError as e:
        raise Failure(f"cannot read {what} {path}: {e.strerror}")


CXX_SOURCES = {".cpp", ".cc", ".h", ".hpp"}
# A C++ source's comments, character literals, raw strings and strings, in one pass so that a
# quote inside one of them starts nothing.
CXX_TOKENS = re.compile(r"""//[^\n]*|/\*.*?\*/|'(?:[^'\\\n]|\\.)*'|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)\"""",
                        re.S)


def said_in(path, text):
    """The text of a file that can be speech: all of it, but for a C++ source only its string
    literals (what a test or benchmark says), so that editing a comment keeps the model."""
    if Path(path).suffix not in CXX_SOURCES:
        return text
    return " ".join((m.group(2) or "") + " " + (m.group(3) or "") for m in CXX_TOKENS.finditer(text))


def words_of(paths):
    """Every word (letters only, lower case) that the files at `paths` can say, folders searched
    through; binary files are passed over."""
    words = set()
    for top in paths:
        top = Path(top)
        if not top.exists():
            raise Failure(f"no file or folder {top} to keep the words of out of the speech")
        files = sorted(p for p in top.rglob("*") if p.is_file()) if top.is_dir() else [top]
        for f in files:
            data = f.read_bytes()
            if b"\0" not in data:
                text = said_in(f, data.decode("utf-8", errors="replace"))
                words.update(re.findall(r"[a-z]+", text.lower()))
    return words


def word_pool(words_file, dictionary, excluded):
    """The common words the sentences may say: the most common of the list that the
    dictionary can pronounce, less the excluded ones, in the list's order."""
    pronounced = {line.split(maxsplit=1)[0] for line in read_text(dictionary, "the dictionary").splitlines()
                  if line.strip()}
    common = [w.strip() for w in read_text(words_file, "the common-words list").splitlines() if w.strip()]
    pool = [w for w in common[:RECIPE["common_words"]]
            if re.fullmatch(r"[a-z]+", w) and w in pronounced and w not in excluded]
    if len(pool) < 100:
        raise Failure(f"only {len(pool)} words of {words_file} are left for the speech once the "
                      "excluded ones are taken out")
    return pool


def check_stock(stock):
    for name in MODEL_FILES:
        if not (Path(stock) / name).is_file():
            raise Failure(f"the stock acoustic model has no {Path(stock) / name} "
                          "(the Debian package pocketsphinx-en-us installs it)")
    params = feature_params(stock)
    if params.get("-model", "ptm") != "ptm":
        raise Failure(f"{Path(stock) / 'feat.params'}: a {params['-model']} model; only a "
                      "phonetically tied (ptm) one is adapted here")


def feature_params(stock):
    """The front end's settings the stock model was trained with (feat.params), by option."""
    params = {}
    for line in read_text(Path(stock) / "feat.params", "the model's feature settings").splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0].startswith("-"):
            params[parts[0]] = parts[1]
    return params


def check_voices(programs):
    listed = programs.run("espeak-ng", ["--voices=variant"], "listing espeak-ng's voice variants")
    known = {m.group(1).lower() for m in re.finditer(r"!v/(\S+)", listed)}
    for voice in RECIPE["voices"]:
        # espeak-ng says an unknown variant in its plain voice without a word of complaint.
        if voice.lower() not in known:
            raise Failure(f"the recipe's voice {voice!r} is no espeak-ng variant (see espeak-ng --voices=variant)")


def cache_key(tool_dir, stock, dictionary, pool, programs, suppressor_sources):
    """The recipe (in the tool's own source), the stock model, the dictionary, the words the
    speech may say, the programs' versions and the noise suppressor's source: what decides the
    model, bytes for bytes. The suppressor counts by its source, not its program, which every
    build tree compiles a little differently. The files the excluded words come from count only
    through the pool, so an edit to the content that adds no new word keeps the model."""
    h = hashlib.sha256(b"zandor speech model\n")
    for f in sorted(Path(tool_dir).glob("*.py")):
        h.update(f.name.encode() + b"\0" + f.read_bytes())
    for f in sorted(Path(f) for f in suppressor_sources):
        h.update(f.name.encode() + b"\0" + f.read_bytes())
    for name in MODEL_FILES:
        h.update(name.encode() + b"\0" + (Path(stock) / name).read_bytes())
    h.update(Path(dictionary).read_bytes())
    h.update("\n".join(pool).encode())
    h.update(programs.fingerprint().encode())
    return h.hexdigest()


# -------------------------------------------------------------------------------------- corpus

@dataclasses.dataclass
class Utterance:
    name: str
    words: list
    voice: str
    rate: int
    semitones: float
    tempo: float
    reverb: bool
    noise: str
    snr: float
    babble_offset: float


def plan(pool):
    """Every random choice of the speech, made up front and in order, so that the threads
    making it cannot change what it is."""
    r = RECIPE
    rng = random.Random(r["seed"])
    babble = [[rng.choice(pool) for _ in range(r["babble_words"])] for _ in range(r["babble_talkers"])]
    utterances = []
    for i in range(r["utterances"]):
        words = [rng.choice(pool) for _ in range(rng.randint(*r["words_per_utterance"]))]
        voice = rng.choice(r["voices"])
        rate = rng.randint(*r["rate"])
        child = rng.random() < r["child_probability"]
        noisy = rng.random() < r["noise_probability"]
        semitones = rng.uniform(*r["child_semitones"]) if child else 0.0
        tempo = rng.uniform(*r["child_tempo"]) if child else 1.0
        reverb = rng.random() < r["reverb_probability"]
        noise = rng.choice(r["noise_kinds"]) if noisy else None
        snr = rng.uniform(*r["snr_db"])
        # Ten seconds of babble are left after the start for the longest sentence.
        offset = rng.uniform(0, max(0.0, r["babble_seconds"] - 10))
        utterances.append(Utterance(f"u{i:05d}", words, voice, rate, semitones, tempo, reverb, noise, snr,
                                    offset))
    return babble, utterances


class Corpus:
    """The made speech: wav/NAME.wav with train.fileids and train.transcription, as bw reads them."""

    def __init__(self, programs, folder, jobs):
        self.programs, self.folder, self.jobs = programs, Path(folder), jobs
        self.wav = self.folder / "wav"
        self.wav.mkdir(parents=True)

    def make(self, babble, utterances):
        self.babble = self.folder / "babble.wav"
        self.make_babble(babble)
        parallel(self.jobs, self.say_and_clean, utterances)
        with open(self.folder / "train.fileids", "w") as ids, open(self.folder / "train.transcription", "w") as text:
            for u in utterances:
                ids.write(u.name + "\n")
                text.write(f"<s> {' '.join(u.words)} </s> ({u.name})\n")

    def make_babble(self, talkers):
        # Every other voice of the recipe, at a brisk pace, all at once.
        voices = RECIPE["voices"]

        def talk(i):
            said = self.folder / f"babble{i}.espeak.wav"
            self.programs.run("espeak-ng", ["-v", "en-us+" + voices[i * 2 % len(voices)], "-s", "160", "-w", said,
                                            " ".join(talkers[i])], "making the babble")
            part = self.folder / f"babble{i}.wav"
            self.programs.run("sox", ["-R", said, "-r", RATE, "-b", "16", "-c", "1", part], "making the babble")
            said.unlink()
            return part

        parts = parallel(self.jobs, talk, range(len(talkers)))
        self.programs.run("sox", ["-R", "-m", *parts, self.babble, "trim", "0", RECIPE["babble_seconds"]],
                          "mixing the babble")
        for p in parts:
            p.unlink()

    def say_and_clean(self, u):
        self.say(u)
        self.clean(u)

    def say(self, u):
        what = f"making utterance {u.name} ({' '.join(u.words)!r} in {u.voice})"
        said = self.wav / f"{u.name}.espeak.wav"
        speech = self.wav / f"{u.name}.speech.wav"
        final = self.wav / f"{u.name}.wav"
        self.programs.run("espeak-ng", ["-v", "en-us+" + u.voice, "-s", u.rate, "-w", said, " ".join(u.words)], what)
        effects = []
        if u.semitones:
            effects += ["pitch", int(u.semitones * 100)]
        if u.tempo != 1:
            effects += ["tempo", "-s", "%.3f" % u.tempo]
        if u.reverb:
            effects += ["reverb", *RECIPE["reverb"]]
        pad = RECIPE["padding"]
        self.programs.run("sox", ["-R", said, "-r", RATE, "-b", "16", "-c", "1", speech, *effects, "pad", pad, pad],
                          what)
        said.unlink()
        if not u.noise:
            speech.rename(final)
            return
        noise = self.wav / f"{u.name}.noise.wav"
        length, loud = self.measure(speech, what)
        duration = "%.2f" % length
        if u.noise == "babble":
            self.programs.run("sox", ["-R", self.babble, noise, "trim", "%.2f" % u.babble_offset, duration], what)
        else:
            self.programs.run("sox", ["-R", "-n", "-r", RATE, "-b", "16", "-c", "1", noise, "synth", duration,
                                      u.noise + "noise", "vol", "0.3"], what)
        _, loudness = self.measure(noise, what)
        if loudness == 0:
            raise Failure(f"{what}: its {u.noise} noise is silent")
        gain = loud / (loudness * 10 ** (u.snr / 20))
        self.programs.run("sox", ["-R", "-m", "-v", "1", speech, "-v", "%.5f" % gain, noise, final], what)
        speech.unlink()
        noise.unlink()

    def clean(self, u):
        """The utterance as the recogniser would hear it, the room learnt from its lead-in."""
        final = self.wav / f"{u.name}.wav"
        cleaned = self.wav / f"{u.name}.clean.wav"
        self.programs.run("suppressor", [RECIPE["padding"], final, cleaned],
                          f"cleaning utterance {u.name} of its noise")
        cleaned.replace(final)

    def measure(self, path, what):
        """A recording's length in seconds and its RMS amplitude, as sox's stat finds them."""
        report = self.programs.run("sox", [path, "-n", "stat"], what)
        found = [re.search(pattern + r":\s+([0-9.eE+-]+)", report)
                 for pattern in (r"Length \(seconds\)", r"RMS\s+amplitude")]
        if not all(found):
            raise Failure(f"{what}: sox's stat reported no length or RMS for {path}:\n{report}")
        return tuple(float(m.group(1)) for m in found)


# ------------------------------------------------------------------------------------ training

class Adaptation:
    """From the stock model and the corpus to the adapted model, in a work folder."""

    def __init__(self, programs, stock, dictionary, work, jobs):
        self.programs, self.stock, self.dictionary = programs, Path(stock), Path(dictionary)
        self.work, self.jobs = Path(work), jobs
        self.base = self.work / "base"
        self.logs = self.work / "logs"
        self.logs.mkdir(parents=True)
        params = feature_params(stock)
        # bw must compute the features as the model was trained on them.
        self.features = [a for key in ("-feat", "-svspec", "-cmn", "-agc", "-varnorm") if key in params
                         for a in (key, params[key])]

    def prepare_base(self):
        """The stock model as SphinxTrain reads it: a text mdef, float mixture weights."""
        self.base.mkdir()
        for name in ("means", "variances", "transition_matrices", "noisedict", "feat.params"):
            shutil.copy(self.stock / name, self.base / name)
        try:
            sendump.to_mixture_weights(self.stock / "sendump", self.base / "mixture_weights")
        except sendump.SendumpError as e:
            raise Failure(f"expanding the stock mixture weights: {e}")
        self.programs.run("pocketsphinx_mdef_convert", ["-text", self.stock / "mdef", self.base / "mdef.txt"],
                          "writing the model definition as text", self.logs / "mdef_convert.log")

    def features_of(self, corpus):
        """MFCC files of every utterance: sphinx_fe over as many lists as there are jobs."""
        ids = (corpus / "train.fileids").read_text().split()
        (corpus / "mfc").mkdir()
        lists = []
        for j in range(min(self.jobs, len(ids))):
            part = self.work / f"fe{j + 1}.fileids"
            part.write_text("".join(i + "\n" for i in ids[j::self.jobs]))
            lists.append((j + 1, part))
        parallel(self.jobs, lambda job: self.programs.run(
            "sphinx_fe", ["-argfile", self.stock / "feat.params", "-samprate", RATE, "-c", job[1],
                          "-di", corpus / "wav", "-do", corpus / "mfc", "-ei", "wav", "-eo", "mfc", "-mswav", "yes"],
            f"computing the features (list {job[0]} of {len(lists)})", self.logs / f"fe{job[0]}.log"), lists)

    def count(self, corpus, model, n):
        """bw's statistics of the corpus under `model` (a folder as prepare_base makes), in
        BW_PARTS folders for pass `n`; how many utterances it could align with their words."""
        def part(p):
            acc = self.accumulators(n)[p - 1]
            acc.mkdir(parents=True)
            log = self.logs / f"bw{n}.{p}.log"
            self.programs.run("bw", ["-hmmdir", model, "-moddeffn", self.base / "mdef.txt", "-ts2cbfn", ".ptm.",
                                     *self.features, "-dictfn", self.dictionary, "-fdictfn", self.base / "noisedict",
                                     "-ctlfn", corpus / "train.fileids", "-lsnfn", corpus / "train.transcription",
                                     "-cepdir", corpus / "mfc", "-accumdir", acc, "-npart", BW_PARTS, "-part", p,
                                     "-timing", "no"], f"counting (pass {n}, part {p} of {BW_PARTS})", log)
            return len(re.findall(r"baum_welch\.c.*ignored", log.read_text(errors="replace")))

        ignored = sum(parallel(self.jobs, part, range(1, BW_PARTS + 1)))
        total = len((corpus / "train.fileids").read_text().split())
        if ignored >= total:
            raise Failure(f"bw aligned none of the {total} utterances with their words (see {self.logs}/bw*.log)")
        return total - ignored

    def accumulators(self, n):
        return [self.work / f"pass{n}" / f"acc{p}" for p in range(1, BW_PARTS + 1)]

    def adapt(self, prior, n):
        """map_adapt's move of `prior` by pass `n`'s statistics: a folder bw and map_adapt can
        read in turn, with full-precision mixture weights."""
        moved = self.work / f"pass{n}" / "model"
        moved.mkdir()
        for name in ("noisedict", "feat.params", "mdef.txt"):
            shutil.copy(self.base / name, moved / name)
        self.programs.run("map_adapt", [
            "-moddeffn", self.base / "mdef.txt", "-ts2cbfn", ".ptm.", "-meanfn", prior / "means",
            "-varfn", prior / "variances", "-mixwfn", prior / "mixture_weights",
            "-tmatfn", prior / "transition_matrices", "-accumdir", ",".join(map(str, self.accumulators(n))),
            "-tau", RECIPE["tau"], "-fixedtau", "yes" if RECIPE["fixed_tau"] else "no",
            "-mapmeanfn", moved / "means", "-mapvarfn", moved / "variances",
            "-mapmixwfn", moved / "mixture_weights", "-maptmatfn", moved / "transition_matrices"],
            f"adapting the model (pass {n})", self.logs / f"map_adapt{n}.log")
        return moved

    def train(self, corpus):
        """Every pass of the recipe over the corpus; the last model, and how many utterances its
        pass aligned."""
        model = self.base
        for n in range(1, RECIPE["passes"] + 1):
            aligned = self.count(corpus, model, n)
            model = self.adapt(model, n)
        return model, aligned

    def write(self, trained, model):
        """The trained model as PocketSphinx reads it: the weights quantised, the rest as the
        stock model has them."""
        self.programs.run("mk_s2sendump", [
            "-pocketsphinx", "yes", "-moddeffn", self.base / "mdef.txt", "-mixwfn", trained / "mixture_weights",
            "-sendumpfn", model / "sendump", "-mwfloor", MIXTURE_WEIGHT_FLOOR],
            "quantising the adapted mixture weights", self.logs / "mk_s2sendump.log")
        for name in ("means", "variances", "transition_matrices"):
            shutil.copy(trained / name, model / name)
        for name in ("feat.params", "mdef", "noisedict", "README"):
            shutil.copy(self.stock / name, model / name)


# ------------------------------------------------------------------------------------- outputs

def complete(folder):
    return all((Path(folder) / f).is_file() for f in OUTPUT_FILES)


def key_of(folder):
    """The key of the model a folder holds whole, or None."""
    try:
        return json.loads((Path(folder) / "adaptation.json").read_text()).get("key") if complete(folder) else None
    except (OSError, ValueError, AttributeError):
        return None


def copy_beside(source, destination):
    """A copy of the folder `source` beside `destination`, to be renamed into place whole."""
    temporary = destination.with_name(f".{destination.name}.{os.getpid()}.tmp")
    shutil.rmtree(temporary, ignore_errors=True)
    shutil.copytree(source, temporary)
    return temporary


def put_in_place(source, destination):
    """Copies a finished model folder to `destination`, which is never seen half written."""
    destination = Path(destination)
    temporary = copy_beside(source, destination)
    old = destination.with_name(f".{destination.name}.{os.getpid()}.old")
    if destination.exists():
        destination.rename(old)
    temporary.rename(destination)
    shutil.rmtree(old, ignore_errors=True)


def keep_in_cache(model, entry):
    """Stores the model under its key; another build storing the same key at once is fine."""
    entry = Path(entry)
    entry.parent.mkdir(parents=True, exist_ok=True)
    temporary = copy_beside(model, entry)
    try:
        temporary.rename(entry)
    except OSError:
        if not complete(entry):
            raise
        shutil.rmtree(temporary)


def make(args, programs, pool, key, started):
    work = Path(args.work)
    shutil.rmtree(work, ignore_errors=True)
    adaptation = Adaptation(programs, args.stock, args.dict, work, args.jobs)
    babble, utterances = plan(pool)
    corpus = Corpus(programs, work / "corpus", args.jobs)
    corpus.make(babble, utterances)
    made = time.monotonic()
    adaptation.prepare_base()
    adaptation.features_of(corpus.folder)
    trained, aligned = adaptation.train(corpus.folder)
    model = work / "model"
    (model / "en-us").mkdir(parents=True)
    adaptation.write(trained, model / "en-us")
    shutil.copy(args.dict, model / "cmudict-en-us.dict")
    spoken = sorted({w for u in utterances for w in u.words} | {w for talker in babble for w in talker})
    (model / "corpus-words.txt").write_text("".join(w + "\n" for w in spoken))
    (model / SUPPRESSED_MARK).write_text("This model learnt from speech cleaned of steady noise by the "
                                         "recogniser's own noise suppressor: hear through it.\n")
    (model / "adaptation.json").write_text(json.dumps({
        "key": key, "recipe": RECIPE, "word_pool": len(pool), "utterances": len(utterances),
        "aligned": aligned}, indent=2) + "\n")
    print(f"speech model: {len(utterances)} utterances made in {made - started:.0f} s, "
          f"{aligned} of them aligned, the model adapted in {time.monotonic() - made:.0f} s")
    return model


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--stock", required=True, help="the stock acoustic model folder (.../en-us/en-us)")
    parser.add_argument("--dict", required=True, help="the pronunciation dictionary")
    parser.add_argument("--words", required=True, help="the common-words list, most common first")
    parser.add_argument("--exclude", action="append", default=[],
                        help="a file or folder whose words the speech must never say; of a C++ "
                             "source, the words of its string literals (repeatable)")
    parser.add_argument("--out", required=True, help="the folder to write the adapted model to")
    parser.add_argument("--cache", required=True, help="where models made before are kept by key")
    parser.add_argument("--sphinxtrain", default="/usr/lib/sphinxtrain", help="SphinxTrain's programs")
    parser.add_argument("--suppressor", required=True,
                        help="the recogniser's noise suppressor as a program: LEARN-SECONDS IN.wav OUT.wav")
    parser.add_argument("--suppressor-source", action="append", default=[], required=True,
                        help="a source file of the suppressor, which decides what it does (repeatable)")
    parser.add_argument("--work", help="the work folder (default: beside --out)")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    parser.add_argument("--keep-work", action="store_true", help="keep the made speech and logs")
    args = parser.parse_args()
    out = Path(args.out)
    args.work = args.work or str(out.with_name(out.name + ".work"))
    args.jobs = max(1, args.jobs)
    started = time.monotonic()
    try:
        programs = Programs(args.sphinxtrain, args.suppressor)
        check_stock(args.stock)
        check_voices(programs)
        pool = word_pool(args.words, args.dict, words_of(args.exclude))
        key = cache_key(Path(__file__).resolve().parent, args.stock, args.dict, pool, programs,
                        args.suppressor_source)
        if key_of(out) == key:
            (out / "adaptation.json").touch()
            return 0
        entry = Path(args.cache) / key
        if complete(entry):
            put_in_place(entry, out)
            print(f"speech model: taken from {entry}")
            return 0
        model = make(args, programs, pool, key, started)
        keep_in_cache(model, entry)
        put_in_place(model, out)
        if not args.keep_work:
            shutil.rmtree(args.work, ignore_errors=True)
    except Failure as e:
        print(f"speechmodel: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"speechmodel: {e.filename or 'a file'}: {e.strerror}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
