#!/usr/bin/python3
"""Lists the stacks of ACIP texts that have no key in a kerning table.

For each file the text is read as the program's ACIP reader reads it
(comments in brackets and @ markers dropped, a line end becoming a space),
split into stack atoms as the glyph stacker splits it, and every atom's key
is looked up. A key counts only when the stack it draws (the Unicode text that
tibetan_keys.tsv, written beside the table, records for it) reads as the
program's ACIP-to-Wylie reading of the key. Prints the keys left, with their
counts, most frequent first, and the share of stack atoms that found their key.

usage: acip_coverage.py [--min PERCENT] [--keys tibetan_keys.tsv] ACIP.kt FILE...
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


def read_key_texts(path):
    """Key -> the Unicode text it draws, from tibetan_keys.tsv."""
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) == 3:
                texts[cols[0]] = "".join(chr(int(h, 16)) for h in cols[2].split())
    return texts


def covered_keys(table, key_texts):
    """Keys of the table whose drawing reads as the key."""
    return {k for k in table if k in key_texts and acip.readings_agree(k, key_texts[k])}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--min", type=float)
    ap.add_argument("--keys")
    ap.add_argument("table")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    table = read_keys(args.table)
    keys_path = args.keys or os.path.join(os.path.dirname(args.table), "tibetan_keys.tsv")
    keys = covered_keys(table, read_key_texts(keys_path))
    for k in sorted(table - keys):
        print("key \"%s\" does not draw the stack it names" % k)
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
