#!/usr/bin/env python3
"""Compares the speech synthesizers Debian offers for the read-along's 30 sentences.

    tools/voice_compare.py [--assets assets] [--work /tmp/voice-compare] [--only NAME,...]

Each candidate reads every sentence slowed to a beginner's pace (its own way of slowing down,
tuned per sentence until the pace is met), and once at its own natural pace. Printed per candidate:
the pace (words a minute from the first word's start to the last word's end), the longest quiet
(under -40 dB of the loudest 10 ms frame) inside a phrase, the quietest word against the loudest
(raw, before the asset builder raises quiet words), how much each word is lengthened against the
same voice at its natural pace (function words and content words apart), the longest word and
vowel, and pocketsphinx's word accuracy as a rough intelligibility measure (nobody listens here).

Needs festival, festvox-us-slt-hts, festvox-kallpc16k, festvox-kdlpc16k, flite, espeak-ng,
rubberband-cli, pocketsphinx, pocketsphinx-en-us and ffmpeg. Not part of `make test`: it takes a
few minutes.
"""

import argparse
import array
import ctypes
import json
import math
import os
import re
import statistics
import subprocess
import sys
import wave

FUNCTION_WORDS = {"the", "a", "an", "and", "to", "on", "in", "is", "it", "by", "with", "her", "she", "can", "am", "i"}
VOWELS = {"aa", "ae", "ah", "ao", "aw", "ax", "ay", "eh", "er", "ey", "ih", "iy", "ow", "oy", "uh", "uw"}
FRAME = 0.01
QUIET_DB = -40.0


def words_of(sentence):
    return [re.sub(r"[^a-z']", "", w.lower()) for w in sentence.split()]


def ends_phrase(word):
    return bool(re.search(r"[,.!?]$", word))


# ---------- audio ----------

def read_wav(path):
    with wave.open(path) as w:
        rate, ch, n = w.getframerate(), w.getnchannels(), w.getnframes()
        data = array.array("h", w.readframes(n))
    if ch > 1:
        data = data[::ch]
    return rate, data


def frame_db(rate, data):
    f = int(rate * FRAME)
    out = []
    for i in range(0, len(data) - f + 1, f):
        e = sum(v * v for v in data[i:i + f]) / f
        out.append(10 * math.log10(max(e / (32768.0 * 32768.0), 1e-20)))
    return out


def heard_end(levels):
    floor = max(levels) + QUIET_DB
    last = max(k for k, v in enumerate(levels) if v >= floor)
    return (last + 1) * FRAME


# ---------- synthesizers: each returns (words [(name, start, end)], vowels [(start, end)]) ----------

def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw).stdout


FESTIVAL_PRELUDE = """
(defvar hts_engine_params nil)
(set! fw_base hts_engine_params)
(define (fw_say text file param kind)
  (if (equal? kind 'hts)
      (set! hts_engine_params (append fw_base (list (list "-r" param))))
      (Parameter.set 'Duration_Stretch param))
  (set! u (utt.synth (eval (list 'Utterance 'Text text))))
  (utt.save.wave u file 'riff)
  (format t "ITEM %s\\n" file)
  (mapcar (lambda (w) (format t "W %s %f %f\\n" (item.name w)
            (item.feat w "R:SylStructure.daughter1.daughter1.segment_start") (item.feat w "word_end")))
          (utt.relation.items u 'Word))
  (mapcar (lambda (s) (format t "S %s %f %f\\n" (item.name s) (item.feat s "segment_start") (item.feat s "segment_end")))
          (utt.relation.items u 'Segment))
  t)
"""


def festival_batch(voice, kind, jobs):
    """jobs: [(text, param, wav)] -> {wav: (words, vowels)}"""
    script = "(%s)\n%s" % (voice, FESTIVAL_PRELUDE)
    for text, param, wav in jobs:
        script += '(fw_say %s "%s" %f \'%s)\n' % (json.dumps(text), wav, param, kind)
    path = jobs[0][2] + ".scm"
    with open(path, "w") as f:
        f.write(script)
    out = run(["festival", "-b", path])
    result, cur = {}, None
    for line in out.splitlines():
        p = line.split()
        if not p:
            continue
        if p[0] == "ITEM":
            cur = p[1]
            result[cur] = ([], [])
        elif p[0] == "W":
            result[cur][0].append((p[1], float(p[2]), float(p[3])))
        elif p[0] == "S" and p[1] in VOWELS:
            result[cur][1].append((float(p[2]), float(p[3])))
    return result


class Festival:
    def __init__(self, voice, kind):
        self.voice, self.kind = voice, kind

    natural_param = 1.0

    def slower(self, param, factor):  # factor > 1: longer
        return param / factor if self.kind == "hts" else param * factor

    def exponent(self):  # the length grows about as param^-k (hts) or param^k (stretch)
        return 0.78 if self.kind == "hts" else 1.0

    def synth(self, jobs):
        return festival_batch(self.voice, self.kind, jobs)


class Flite:
    natural_param = 1.0
    phones = {}

    def slower(self, param, factor):
        return param * factor

    def exponent(self):
        return 1.0

    def word_phones(self, word):
        if word not in self.phones:
            out = run(["flite", "-voice", "slt", "-ps", "-t", word, "-o", "none"])
            self.phones[word] = [p for p in out.split() if p != "pau"]
        return self.phones[word]

    def synth(self, jobs):
        result = {}
        for text, param, wav in jobs:
            out = run(["flite", "-voice", "slt", "--setf", "duration_stretch=%f" % param, "-psdur", "-t", text, "-o", wav])
            segs, start = [], 0.0
            for item in out.split():
                name, end = item.rsplit(":", 1)
                segs.append((name, start, float(end)))
                start = float(end)
            speech = [s for s in segs if s[0] != "pau"]
            words, at = [], 0
            for w in words_of(text):
                n = len(self.word_phones(w))
                part = speech[at:at + n]
                at += n
                words.append((w, part[0][1], part[-1][2]))
            if at != len(speech):
                raise RuntimeError("flite phones do not match the words of %r" % text)
            result[wav] = (words, [(s[1], s[2]) for s in speech if s[0] in VOWELS])
        return result


class EspeakNg:
    """espeak-ng through its library: the command line gives no word times, the library's word
    events do (the start of each word; a word ends where the next begins)."""
    natural_param = 175.0

    def __init__(self):
        self.lib = ctypes.CDLL("libespeak-ng.so.1")
        self.rate = self.lib.espeak_Initialize(2, 0, None, 0)  # synchronous, no phoneme events
        self.lib.espeak_SetVoiceByName(b"en-us")

    def slower(self, param, factor):
        return param / factor

    def exponent(self):
        return 0.9

    def synth(self, jobs):
        class Event(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("uid", ctypes.c_uint), ("text_position", ctypes.c_int),
                        ("length", ctypes.c_int), ("audio_position", ctypes.c_int), ("sample", ctypes.c_int),
                        ("user_data", ctypes.c_void_p), ("id", ctypes.c_char * 8)]
        CB = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(ctypes.c_short), ctypes.c_int, ctypes.POINTER(Event))
        result = {}
        for text, param, wav in jobs:
            samples, starts = array.array("h"), []

            def cb(data, n, events):
                for i in range(n):
                    samples.append(data[i])
                k = 0
                while events[k].type != 0:
                    if events[k].type == 1:
                        starts.append(events[k].audio_position / 1000.0)
                    k += 1
                return 0
            keep = CB(cb)
            self.lib.espeak_SetSynthCallback(keep)
            self.lib.espeak_SetParameter(1, int(max(80, min(450, param))), 0)
            b = text.encode()
            self.lib.espeak_Synth(b, len(b) + 1, 0, 1, 0, 0, None, None)
            self.lib.espeak_Synchronize()
            with wave.open(wav, "w") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(self.rate)
                w.writeframes(samples.tobytes())
            levels = frame_db(self.rate, samples)
            ends = starts[1:] + [heard_end(levels)]
            result[wav] = ([(w, s, e) for w, s, e in zip(words_of(text), starts, ends)], [])
        return result


class Stretched:
    """festival's HTS voice slowed part of the way by its own rate, the rest by a uniform time
    stretch of the audio (rubberband), the word times scaled with it."""
    natural_param = 1.0

    def __init__(self, rate, tool):
        self.inner, self.rate, self.tool = Festival("voice_cmu_us_slt_arctic_hts", "hts"), rate, tool

    def slower(self, param, factor):
        return param * factor

    def exponent(self):
        return 1.0

    def synth(self, jobs):
        if all(p == 1.0 for _, p, _ in jobs):
            return self.inner.synth(jobs)
        raw = self.inner.synth([(t, self.rate, w + ".raw.wav") for t, _, w in jobs])
        result = {}
        for text, param, wav in jobs:
            words, vowels = raw[wav + ".raw.wav"]
            if self.tool == "rubberband":  # the command line's finer engine
                run(["rubberband", "-q", "-3", "-t", "%f" % param, wav + ".raw.wav", wav])
            else:  # ffmpeg's rubberband filter, as the asset builder runs it
                run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav + ".raw.wav", "-af",
                     "rubberband=tempo=%f" % (1 / param), wav])
            result[wav] = ([(n, s * param, e * param) for n, s, e in words], [(s * param, e * param) for s, e in vowels])
        return result


CANDIDATES = {
    "slt-hts-115": (lambda: Festival("voice_cmu_us_slt_arctic_hts", "hts"), 115),
    "slt-hts-128": (lambda: Festival("voice_cmu_us_slt_arctic_hts", "hts"), 128),
    "kal-diphone-128": (lambda: Festival("voice_kal_diphone", "stretch"), 128),
    "ked-diphone-128": (lambda: Festival("voice_ked_diphone", "stretch"), 128),
    "flite-slt-128": (Flite, 128),
    "espeak-ng-128": (EspeakNg, 128),
    "slt-hts-0.6+rubberband-128": (lambda: Stretched(0.6, "rubberband"), 128),
    "slt-hts-0.6+ffmpeg-rubberband-128": (lambda: Stretched(0.6, "ffmpeg"), 128),
    "slt-hts-0.8+ffmpeg-rubberband-128": (lambda: Stretched(0.8, "ffmpeg"), 128),
    "slt-hts-0.45+ffmpeg-rubberband-128": (lambda: Stretched(0.45, "ffmpeg"), 128),
}


def wpm(words):
    return len(words) * 60 / (words[-1][2] - words[0][1])


def tune(synth, sentences, target, work, name):
    """Slows each sentence until its pace is near `target` words a minute."""
    params = [synth.slower(synth.natural_param, 3.0) for _ in sentences]
    out = None
    for rnd in range(5):
        jobs = [(s, p, os.path.join(work, "%s-%d.wav" % (name, i))) for i, (s, p) in enumerate(zip(sentences, params))]
        res = synth.synth(jobs)
        out = [res[j[2]] for j in jobs]
        paces = [wpm(o[0]) for o in out]
        if all(abs(p - target) < 2 for p in paces):
            break
        k = synth.exponent()
        params = [synth.slower(p, (pc / target) ** (1 / k)) for p, pc in zip(params, paces)]
    return out


def asr(wavs, work, name):
    """pocketsphinx's hypothesis for each file (16 kHz copies), with the general US English model."""
    listing = []
    for i, w in enumerate(wavs):
        base = os.path.join(work, "asr-%s-%d" % (name, i))
        run(["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", w, "-ar", "16000", "-ac", "1", "-f", "s16le", base + ".raw"])
        listing.append(os.path.basename(base))
    ctl, hyp = os.path.join(work, "asr-%s.ctl" % name), os.path.join(work, "asr-%s.hyp" % name)
    with open(ctl, "w") as f:
        f.write("\n".join(listing) + "\n")
    model = "/usr/share/pocketsphinx/model/en-us"
    run(["pocketsphinx_batch", "-adcin", "yes", "-cepdir", work, "-cepext", ".raw", "-ctl", ctl, "-hyp", hyp,
         "-hmm", model + "/en-us", "-lm", model + "/en-us.lm.bin", "-dict", model + "/cmudict-en-us.dict",
         "-logfn", os.devnull])
    out = {}
    for line in open(hyp):
        m = re.match(r"(.*) \((\S+)", line.strip())
        if m:
            out[m.group(2)] = m.group(1).split()
    return [out.get(b, []) for b in listing]


def edit_distance(a, b):
    d = list(range(len(b) + 1))
    for i in range(1, len(a) + 1):
        prev, d[0] = d[0], i
        for j in range(1, len(b) + 1):
            prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (a[i - 1] != b[j - 1]))
    return d[len(b)]


def measure(sentences, slow, natural, wavs):
    fig = {"wpm": [], "quiet": [], "weakest": [], "fn": [], "content": [], "longest_word": [], "longest_vowel": []}
    for text, (words, vowels), (nat, _), wav in zip(sentences, slow, natural, wavs):
        rate, data = read_wav(wav)
        lv = frame_db(rate, data)
        floor = max(lv) + QUIET_DB
        fig["wpm"].append(wpm(words))
        names = text.split()
        quiet = 0.0
        for i in range(len(words) - 1):
            if ends_phrase(names[i]):
                continue
            a, b = int(words[i][1] / FRAME), int(words[i + 1][2] / FRAME)
            run_, most = 0, 0
            for k in range(a, min(b, len(lv))):
                run_ = run_ + 1 if lv[k] < floor else 0
                most = max(most, run_)
            quiet = max(quiet, most * FRAME)
        fig["quiet"].append(quiet)
        peaks = []
        for i, w in enumerate(words):
            end = words[i + 1][1] if i + 1 < len(words) else w[2]
            seg = lv[int(w[1] / FRAME):max(int(w[1] / FRAME) + 1, int(end / FRAME))]
            peaks.append(max(seg) if seg else -200)
        fig["weakest"].append(min(peaks) - max(peaks))
        for (n, s, e), (_, ns, ne) in zip(words, nat):
            ratio = (e - s) / max(ne - ns, 0.01)
            fig["fn" if n.lower() in FUNCTION_WORDS else "content"].append(ratio)
        fig["longest_word"].append(max(e - s for _, s, e in words))
        fig["longest_vowel"].append(max((e - s for s, e in vowels), default=float("nan")))
    return fig


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default="assets")
    ap.add_argument("--work", default="/tmp/voice-compare")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    content = json.load(open(os.path.join(args.assets, "content.json")))
    sentences = [sub["sentence"] for scene in content["scenes"] for sub in scene["subscenes"]]
    os.makedirs(args.work, exist_ok=True)
    names = [n for n in CANDIDATES if not args.only or n in args.only.split(",")]
    rows = []
    for name in names:
        make, target = CANDIDATES[name]
        synth = make()
        slow = tune(synth, sentences, target, args.work, name)
        natural_jobs = [(s, synth.natural_param, os.path.join(args.work, "%s-nat-%d.wav" % (name, i)))
                        for i, s in enumerate(sentences)]
        res = synth.synth(natural_jobs)
        natural = [res[j[2]] for j in natural_jobs]
        wavs = [os.path.join(args.work, "%s-%d.wav" % (name, i)) for i in range(len(sentences))]
        fig = measure(sentences, slow, natural, wavs)
        hyps = asr(wavs, args.work, name)
        nat_hyps = asr([j[2] for j in natural_jobs], args.work, name + "-nat")
        total = sum(len(words_of(s)) for s in sentences)
        acc = 1 - sum(edit_distance(words_of(s), h) for s, h in zip(sentences, hyps)) / total
        nat_acc = 1 - sum(edit_distance(words_of(s), h) for s, h in zip(sentences, nat_hyps)) / total
        with open(os.path.join(args.work, name + ".hyp.txt"), "w") as f:
            for s, h, nh in zip(sentences, hyps, nat_hyps):
                f.write("%s | slow: %s | natural: %s\n" % (s, " ".join(h), " ".join(nh)))
        nat_wpm = statistics.median(wpm(n[0]) for n in natural)
        rows.append((name, fig, acc, nat_acc, nat_wpm))
        print("done", name, rows[-1], file=sys.stderr, flush=True)

    def mmm(v, f="%.0f"):
        v = sorted(v)
        return "/".join(f % x for x in (v[0], v[len(v) // 2], v[-1]))

    print("| candidate | wpm min/med/max | natural wpm (med) | longest quiet in a phrase (s) | quietest word vs loudest (dB, worst) |"
          " lengthening: function words med (max) | content words med (max) | longest word (s) | longest vowel (s) |"
          " ASR word accuracy slow (natural) |")
    print("|" + "---|" * 10)
    for name, fig, acc, nat_acc, nat_wpm in rows:
        print("| %s | %s | %.0f | %.2f | %.1f | %.2f (%.2f) | %.2f (%.2f) | %.2f | %.2f | %.0f%% (%.0f%%) |" % (
            name, mmm(fig["wpm"]), nat_wpm, max(fig["quiet"]), min(fig["weakest"]),
            statistics.median(fig["fn"]), max(fig["fn"]), statistics.median(fig["content"]), max(fig["content"]),
            max(fig["longest_word"]), max(fig["longest_vowel"]), 100 * acc, 100 * nat_acc))


if __name__ == "__main__":
    main()
