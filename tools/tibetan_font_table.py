#!/usr/bin/python3
"""Writes data/tibetan_font_table.tsv: the code layout of our 8-bit
TibetanMachine font, with the Tibetan Machine Uni glyphs that draw each code.

Needs hb-shape (Debian package libharfbuzz-bin) to learn how Tibetan Machine
Uni shapes each stack; the build itself only reads the table it writes.

usage: tibetan_font_table.py [--font TibetanMachineUni.ttf] [--out table.tsv]
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tibetan_acip as acip  # noqa: E402

from fontTools.ttLib import TTFont  # noqa: E402

DEFAULT_FONT = "/usr/share/fonts/truetype/tibetan-machine/TibetanMachineUni.ttf"

# Punctuation and other advancing signs: key, Unicode text, role note.
PUNCT = [
    (" ", "\u0F0B", "tsek after a syllable"),
    (",", "\u0F0D", "shad"),
    (";", "\u0F11", "rin chen spungs shad"),
    (":", "\u0F7F", "visarga"),
    ("&", "\u0F85", "paluta"),
    ("`", "\u0F08", "sbrul shad"),
    ("*", "\u0F04\u0F05", "yig mgo with tail"),
    ("#", "\u0F04", "yig mgo"),
]
DIGITS = [(str(i), chr(0x0F20 + i)) for i in range(10)]
# Marks synthesised from one source glyph where Tibetan Machine Uni draws the
# vowel merged into a precomposed stack (U, long A); they hang below.
BELOW = {"U": "uni0F74", "'": "uni0F71", "'U": "uni0F75"}
# Font units (about 2 pixels at 37 points) beyond which a stack with a sign
# below gets a code of its own when codes are left.
MISFIT = 40
# Stacks whose forms with a sign above get codes of their own.
OWN_CODES = ("TZ", "TS", "DZ", "A")
MARK_CODES = list(range(1, 32)) + [255] + list(range(254, 200, -1))


def shape_all(font, texts):
    """Glyph runs of Tibetan Machine Uni for each text: [(name, dx, dy, adv)]."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("\n".join(texts) + "\n")
        path = f.name
    try:
        out = subprocess.run(["hb-shape", font, "--text-file=" + path, "--no-clusters"],
                             check=True, capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    runs = []
    for line in out.splitlines():
        run = []
        for item in line.strip()[1:-1].split("|"):
            dx = dy = 0
            if "@" in item:
                name, rest = item.split("@", 1)
                off, adv = rest.split("+")
                dx, dy = (int(v) for v in off.split(","))
            else:
                name, adv = item.rsplit("+", 1)
            run.append((name, dx, dy, int(adv)))
        runs.append(run)
    if len(runs) != len(texts):
        sys.exit("hb-shape returned %d runs for %d texts" % (len(runs), len(texts)))
    return runs


def bbox(glyf, name):
    g = glyf[name]
    if not hasattr(g, "xMin") or g.numberOfContours == 0:
        return None
    return (g.xMin, g.yMin, g.xMax, g.yMax)


def best_dx(sb, adv, mb, vb):
    """Shift of a sign drawn after a stack (pen at adv) that brings the left and
    right ink edges of stack and sign closest to those of the target box."""
    best = None
    for dx in range(-adv - 600, 400, 2):
        left = min(sb[0], adv + dx + mb[0])
        right = max(sb[2], adv + dx + mb[2])
        err = max(abs(left - vb[0]), abs(right - vb[2]))
        if best is None or err < best[0]:
            best = (err, dx)
    return best[1]


def cluster(points, tol):
    """Greedy clusters of (dx, dy) offsets; returns centre list and index per point."""
    centres, members, index = [], [], []
    for p in points:
        for i, c in enumerate(centres):
            if abs(c[0] - p[0]) <= tol and abs(c[1] - p[1]) <= tol:
                members[i].append(p)
                index.append(i)
                break
        else:
            centres.append(p)
            members.append([p])
            index.append(len(centres) - 1)
    centres = [(round(sum(m[0] for m in ms) / len(ms)), round(sum(m[1] for m in ms) / len(ms)))
               for ms in members]
    return centres, index


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--font", default=DEFAULT_FONT)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "data",
                                                  "tibetan_font_table.tsv"))
    args = ap.parse_args()
    tt = TTFont(args.font)
    glyf = tt["glyf"]

    stacks = acip.STACKS
    texts = [acip.stack_unicode(s) for s in stacks]
    base_runs = shape_all(args.font, texts)
    vowel_texts, vowel_index = [], []
    for si, s in enumerate(stacks):
        for v in acip.VOWELS:
            if v == "":
                continue
            vowel_texts.append(texts[si] + acip.VOWEL_UNICODE[v])
            vowel_index.append((si, v))
    vowel_runs = shape_all(args.font, vowel_texts)

    rows = []  # (code, role, key, unicode, glyphs, advance, vowels)
    marks = {}  # recipe -> (code, name, unicode)
    free_marks = list(MARK_CODES)

    def mark_code(recipe, name, uni):
        if recipe not in marks:
            if not free_marks:
                sys.exit("out of mark codes: %s" % sorted(marks))
            marks[recipe] = (free_marks.pop(0), name, uni)
        return marks[recipe][0]

    stack_info = []
    for si, s in enumerate(stacks):
        run = base_runs[si]
        if len(run) != 1:
            sys.exit("stack %s shapes to %d glyphs: %s" % (s, len(run), run))
        stack_info.append({"name": s, "glyph": run[0][0], "adv": run[0][3], "vowels": {"": []}})

    below = {}  # vowel -> list of (si, dx, dy)
    above_default = {"I": "uni0F72", "E": "uni0F7A", "O": "uni0F7C", "EE": "uni0F7B",
                     "OO": "uni0F7D"}
    for (si, v), run in zip(vowel_index, vowel_runs):
        info = stack_info[si]
        if v == "'I":
            continue  # long A below, then I above
        if v in BELOW:
            # Every sign below is one source glyph, moved so that its lowest and
            # rightmost ink fall where Tibetan Machine Uni draws them.
            mb = bbox(glyf, BELOW[v])
            sb = bbox(glyf, info["glyph"])
            if len(run) == 1:
                vb = bbox(glyf, run[0][0])
                dx = best_dx(sb, info["adv"], mb, vb)
                dy = vb[1] - mb[1]
                info.setdefault("pre", {})[v] = (run[0][0], run[0][3], vb)
            else:
                marks_below = [r for r in run[1:] if r[3] == 0]
                if len(marks_below) != len(run) - 1:
                    print("skipped %s+%s: %s" % (info["name"], v, run), file=sys.stderr)
                    continue
                boxes = [bbox(glyf, r[0]) for r in marks_below]
                x1 = max(b[2] + r[1] for b, r in zip(boxes, marks_below))
                y0 = min(b[1] + r[2] for b, r in zip(boxes, marks_below))
                dx = x1 - mb[2]
                dy = y0 - mb[1]
            below.setdefault(v, []).append((si, dx, dy))
        elif len(run) >= 2 and all(r[3] == 0 for r in run[1:]):
            codes = []
            for name, dx, dy, adv in run[1:]:
                recipe = name if (dx, dy) == (0, 0) else "%s@%d,%d" % (name, dx, dy)
                codes.append(mark_code(recipe, v, acip.VOWEL_UNICODE[v]))
            info["vowels"][v] = codes
        elif v in above_default and info["name"] in OWN_CODES:
            # Common stacks that Tibetan Machine Uni draws in another form with
            # a sign above get a code of their own.
            info.setdefault("own", []).append((v, run[0][0], run[0][3]))
        elif v in above_default:
            # Otherwise the plain sign, moved to where the precomposed glyph has it.
            sb = bbox(glyf, info["glyph"])
            vb = bbox(glyf, run[0][0])
            mb = bbox(glyf, above_default[v])
            dx = best_dx(sb, info["adv"], mb, vb)
            dy = vb[3] - mb[3]
            below.setdefault(v, []).append((si, dx, dy))
        else:
            print("skipped %s+%s: %s" % (info["name"], v, run), file=sys.stderr)

    misfits = []  # (error in font units, stack, vowel) of placed signs below
    limits = {"U": 22, "'": 14, "'U": 12, "I": 2, "E": 2, "O": 2, "EE": 2, "OO": 2}
    source = dict(BELOW, **above_default)
    for v, items in below.items():
        tol = 24
        while True:
            centres, index = cluster([(dx, dy) for _, dx, dy in items], tol)
            if len(centres) <= limits[v]:
                break
            tol += 6
        for (si, _, _), ci in zip(items, index):
            dx, dy = centres[ci]
            recipe = "%s@%d,%d" % (source[v], dx, dy) if (dx, dy) != (0, 0) else source[v]
            stack_info[si]["vowels"][v] = [mark_code(recipe, v, acip.VOWEL_UNICODE[v])]
            pre = stack_info[si].get("pre", {}).get(v)
            if pre:
                # How far the placed sign leaves the ink box from the shaped one.
                sb = bbox(glyf, stack_info[si]["glyph"])
                mb = bbox(glyf, source[v])
                adv = stack_info[si]["adv"]
                ours = (min(sb[0], adv + dx + mb[0]), min(sb[1], dy + mb[1]),
                        max(sb[2], adv + dx + mb[2]), max(sb[3], dy + mb[3]))
                err = max(abs(a - b) for a, b in zip(ours, pre[2]))
                misfits.append((err, si, v))
        print("vowel %s: %d placements, tolerance %d units" % (v, len(centres), tol), file=sys.stderr)
    for info in stack_info:
        if "'" in info["vowels"] and "I" in info["vowels"]:
            info["vowels"]["'I"] = info["vowels"]["'"] + info["vowels"]["I"]
    for info in stack_info:
        info["vowels"] = {v: info["vowels"][v] for v in acip.VOWELS if v in info["vowels"]}

    # Signs that only whole-syllable keys use.
    mark_code("uni0F7E", "M", "\u0F7E")
    mark_code("uni0F80", "-I", "\u0F80")
    mark_code("uni0F7C0F7E", "OM", "\u0F7C\u0F7E")
    # Width-carrying codes: 32..254 without 0xA0 and the marks placed there.
    wide = [c for c in range(32, 255) if c != 0xA0 and c not in [m[0] for m in marks.values()]]
    # Stacks whose shaped form with a sign below differs most from stack and
    # placed sign get codes of their own, as far as codes are left.
    spare = (len(wide) - len(stack_info) - sum(len(i.get("own", [])) for i in stack_info)
             - len(PUNCT) - len(DIGITS))
    # The measure underrates THR with U, which ends left of its stack.
    def rank(m):
        return ((stacks[m[1]], m[2]) == ("THR", "U"), m[0])
    for err, si, v in sorted(misfits, key=rank, reverse=True)[:max(spare, 0)]:
        if err < MISFIT and (stacks[si], v) != ("THR", "U"):
            break
        info = stack_info[si]
        glyph, adv, _ = info["pre"][v]
        info.setdefault("own", []).append((v, glyph, adv))
        del info["vowels"][v]
        print("own code for %s+%s (off by %d units)" % (info["name"], v, err), file=sys.stderr)
    for info in stack_info:
        code = wide.pop(0)
        vowels = " ".join("%s:%s" % (v if v else "A", ",".join(str(c) for c in codes))
                          for v, codes in info["vowels"].items())
        rows.append((code, "stack", info["name"], acip.stack_unicode(info["name"]),
                     info["glyph"], info["adv"], vowels))
        for v, glyph, adv in info.get("own", []):
            rows.append((wide.pop(0), "stack", acip.stack_key(info["name"], v),
                         acip.stack_unicode(info["name"]) + acip.VOWEL_UNICODE[v], glyph, adv, "A:"))
    punct_runs = shape_all(args.font, [t for _, t, _ in PUNCT] + [t for _, t in DIGITS])
    for (key, text, _), run in zip(PUNCT + [(k, t, "digit") for k, t in DIGITS], punct_runs):
        code = wide.pop(0)
        x = 0
        parts = []
        for name, dx, dy, adv in run:
            parts.append(name if (x + dx, dy) == (0, 0) else "%s@%d,%d" % (name, x + dx, dy))
            x += adv
        role = "digit" if key.isdigit() else "punct"
        rows.append((code, role, key, text, " ".join(parts), x, ""))
    rows.append((0xA0, "blank", "", "", "", 300, ""))
    for recipe, (code, name, uni) in marks.items():
        rows.append((code, "mark", name, uni, recipe, 0, ""))
    rows.sort()

    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Code layout of the TibetanMachine font (generated by tools/tibetan_font_table.py).\n")
        f.write("# code: glyph code (drawn as U+F000+code); role: stack, mark (zero advance),\n")
        f.write("# digit, punct, blank; key: ACIP letters of the stack or the punctuation key;\n")
        f.write("# unicode: the Tibetan text whose Tibetan Machine Uni glyphs draw the code;\n")
        f.write("# glyphs: source glyph names, each @dx,dy when moved; advance in font units;\n")
        f.write("# vowels: for a stack, the mark codes drawn after it for each vowel.\n")
        f.write("# The rare stacks PHYV (as in PHYVA) and the retroflex th and dh are left out\n")
        f.write("# on purpose: they show in Wylie.\n")
        f.write("code\trole\tkey\tunicode\tglyphs\tadvance\tvowels\n")
        for code, role, key, uni, glyphs, adv, vowels in rows:
            f.write("%d\t%s\t\"%s\"\t%s\t%s\t%d\t%s\n" % (
                code, role, key, " ".join("U+%04X" % ord(ch) for ch in uni), glyphs, adv, vowels))
    print("%d stacks, %d marks, %d wide codes left, %d mark codes left" % (
        len(stack_info), len(marks), len(wide), len(free_marks)), file=sys.stderr)


if __name__ == "__main__":
    main()
