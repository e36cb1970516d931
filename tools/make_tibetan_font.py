#!/usr/bin/python3
"""Builds the 8-bit TibetanMachine font and the kerning table "ACIP.kt" from
data/tibetan_font_table.tsv and glyphs of Tibetan Machine Uni.

Code b of the font is mapped at U+F000+b. Stacks carry the advance; vowel
signs have zero advance and are placed by their outlines, so that a stack
code followed by its vowel codes draws the written stack.

usage: make_tibetan_font.py --table T --compound C --font TMU.ttf
                            --out-font F.ttf --out-kt ACIP.kt [--out-keys K.tsv]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tibetan_acip as acip  # noqa: E402

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.pens.transformPen import TransformPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

UPM = 1024
# Vertical metrics in font units. The program draws a glyph string 5 pixels
# above the atom's top and makes the atom as tall as the font's line height
# less 3 pixels per size class and 8 more; with these values the signs above
# stay inside the atom and the deepest common stack with its U reaches just
# to the row below.
ASCENT = 1420
DESCENT = 700


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        header = None
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cols = line.rstrip("\n").split("\t")
            if header is None:
                header = cols
                continue
            row = dict(zip(header, cols))
            row["code"] = int(row["code"])
            row["key"] = row["key"][1:-1]
            row["advance"] = int(row["advance"])
            row["unicode"] = "".join(chr(int(u[2:], 16)) for u in row["unicode"].split())
            rows.append(row)
    return rows


def parse_recipe(recipe):
    parts = []
    for item in recipe.split():
        if "@" in item:
            name, off = item.split("@")
            dx, dy = (int(v) for v in off.split(","))
        else:
            name, dx, dy = item, 0, 0
        parts.append((name, dx, dy))
    return parts


def vowel_map(row):
    out = {}
    for item in row.get("vowels", "").split():
        v, codes = item.split(":")
        out["" if v == "A" else v] = [int(c) for c in codes.split(",") if c]
    return out


def build_keys(rows, compound_path):
    """[(key, codes, unicode)] for every key of the kerning table."""
    by_stack = {r["key"]: r for r in rows if r["role"] == "stack"}
    marks = {r["key"]: r for r in rows if r["role"] == "mark"}
    keys = []
    for r in rows:
        if r["role"] == "stack":
            for v, codes in vowel_map(r).items():
                if r["key"] == "A" and v in ("'I", "'U"):
                    continue
                keys.append((acip.stack_key(r["key"], v), [r["code"]] + codes,
                             r["unicode"] + acip.VOWEL_UNICODE[v]))
        elif r["role"] in ("punct", "digit"):
            keys.append((r["key"], [r["code"]], r["unicode"]))
    with open(compound_path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            key, spec = line.rstrip("\n").split("\t")[:2]
            key = key[1:-1]
            codes, text = [], ""
            for part in spec.split():
                if part.startswith("="):
                    m = marks[part[1:]]
                    codes.append(m["code"])
                    text += m["unicode"]
                    continue
                stack, _, v = part.partition(":")
                r = by_stack[stack]
                codes += [r["code"]] + vowel_map(r)[v]
                text += r["unicode"] + acip.VOWEL_UNICODE[v]
            if len(codes) > 5:
                sys.exit("key %s needs %d codes" % (key, len(codes)))
            keys.append((key, codes, text))
    seen = set()
    out = []
    for k, codes, text in keys:
        if k in seen:
            sys.exit("duplicate key %r" % k)
        if text and not acip.readings_agree(k, text):
            sys.exit("key %r draws %r, which reads %r, not %r" % (
                k, text, acip.unicode_to_wylie(text), acip.acip_to_wylie(k)))
        seen.add(k)
        out.append((k, codes, text))
    out.sort(key=lambda e: e[0].encode("latin-1"))
    return out


def build_font(rows, source_path, out_path):
    src = TTFont(source_path)
    gs = src.getGlyphSet()
    order = [".notdef"]
    glyphs, metrics, cmap = {}, {}, {}
    empty = TTGlyphPen(None).glyph()
    glyphs[".notdef"] = empty
    metrics[".notdef"] = (UPM // 2, 0)
    for r in sorted(rows, key=lambda r: r["code"]):
        name = "c%03d" % r["code"]
        pen = TTGlyphPen(None)
        for g, dx, dy in parse_recipe(r["glyphs"]):
            rec = DecomposingRecordingPen(gs)  # our glyphs hold outlines only
            gs[g].draw(rec)
            rec.replay(TransformPen(pen, (1, 0, 0, 1, dx, dy)))
        glyph = pen.glyph()
        order.append(name)
        glyphs[name] = glyph
        glyph.recalcBounds(None)
        lsb = getattr(glyph, "xMin", 0) if glyph.numberOfContours else 0
        metrics[name] = (r["advance"], lsb)
        cmap[0xF000 + r["code"]] = name
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": "TibetanMachine",
        "styleName": "Regular",
        "uniqueFontIdentifier": "Norvantis: TibetanMachine Regular",
        "fullName": "TibetanMachine",
        "psName": "TibetanMachine",
        "version": "Version 1.0",
        "licenseDescription": "Derived from Tibetan Machine Uni and distributed under its licence "
                              "(GNU GPL version 1 or later).",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="NVTS",
                fsSelection=0x40, ulCodePageRange1=1)
    fb.setupPost()
    fb.save(out_path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--table", required=True)
    ap.add_argument("--compound", required=True)
    ap.add_argument("--font", required=True)
    ap.add_argument("--out-font", required=True)
    ap.add_argument("--out-kt", required=True)
    ap.add_argument("--out-keys")
    args = ap.parse_args()
    rows = read_table(args.table)
    keys = build_keys(rows, args.compound)
    build_font(rows, args.font, args.out_font + ".tmp")
    os.replace(args.out_font + ".tmp", args.out_font)
    with open(args.out_kt, "wb") as f:
        for k, codes, _ in keys:
            codes = (codes + [0] * 5)[:5]
            f.write(b'"' + k.encode("latin-1") + b'" ' +
                    b"".join(b"%d " % c for c in codes) + b"\n")
    if args.out_keys:
        with open(args.out_keys, "w", encoding="utf-8", newline="\n") as f:
            for k, codes, text in keys:
                f.write("%s\t%s\t%s\n" % (k, " ".join(str(c) for c in codes),
                                          " ".join("%04X" % ord(ch) for ch in text)))


if __name__ == "__main__":
    main()
