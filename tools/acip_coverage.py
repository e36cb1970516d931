#!/usr/bin/python3
"""Lists the stacks of ACIP texts that have no key in a kerning table.

For each file the text is read as the program's ACIP reader reads it
(comments in brackets and @ markers dropped, a line end becoming a space),
split into stack atoms as the glyph stacker splits it, and every atom's key
is looked up. Prints the missing keys with their counts, most frequent first,
and the share of stack atoms that found their key.

usage: acip_coverage.py [--min PERCENT] ACIP.kt FILE...
Exits with 1 when --min is given and the share is lower.
"""
import argparse
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tibetan_acip as acip  # noqa: E402


def read_keys(path):
    keys = set()
    with open(path, "rb") as f:
        data = f.read()
    for line in data.split(b"\n"):
        if line.startswith(b'"'):
            end = line.find(b'"', 1)
            if end > 0:
                keys.add(line[1:end].decode("latin-1"))
    return keys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--min", type=float)
    ap.add_argument("table")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    keys = read_keys(args.table)
    missing = collections.Counter()
    total = found = 0
    for path in args.files:
        with open(path, "rb") as f:
            text = acip.reader_text(f.read().decode("latin-1"))
        for key, is_punct in acip.atoms(text):
            if is_punct:
                continue
            total += 1
            if key in keys:
                found += 1
            else:
                missing[key] += 1
    for key, n in missing.most_common():
        print("%6d  \"%s\"" % (n, key))
    share = 100.0 * found / total if total else 100.0
    print("%d of %d stack atoms found their key: %.2f%%" % (found, total, share))
    if args.min is not None and share < args.min:
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
