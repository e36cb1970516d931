#!/usr/bin/python3
"""Builds the dictionary files <out>/<name>/<name>.wrd and .def from word lists.

Each source line is a Wylie headword, a tab and its definition (further tabs
belong to the definition). Blank lines and lines starting with '#' are skipped.
The program shows definitions as Latin-1: a source that reads as UTF-8 (a byte
order mark at its start is dropped) is converted to Latin-1, any other source is
taken byte for byte. The entries are sorted byte for byte, as the program's
binary search requires.

.wrd: u32 record count, then per record u16 headword length, the headword,
u16 definition length, u32 offset of the definition in .def (little-endian).
.def: the definitions back to back, without separators.
"""
import argparse
import os
import struct
import sys

MAX_LEN = 0xFFFF
MAX_OFFSET = 0xFFFFFFFF


BOM = b"\xef\xbb\xbf"


def is_utf8(data):
    try:
        data.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


def read_entries(paths):
    entries = {}
    # Where each headword stands first, to name both places of a repeat.
    first_at = {}
    errors = []
    for path in paths:
        with open(path, "rb") as f:
            data = f.read()
        utf8 = is_utf8(data)
        if utf8 and data.startswith(BOM):
            data = data[len(BOM):]
        for num, line in enumerate(data.split(b"\n"), 1):
            if line.endswith(b"\r"):
                line = line[:-1]
            if not line.strip() or line.startswith(b"#"):
                continue
            where = "%s:%d" % (path, num)
            if utf8:
                try:
                    line = line.decode("utf-8").encode("latin-1")
                except UnicodeEncodeError as e:
                    errors.append("%s: U+%04X has no Latin-1 form" % (where, ord(e.object[e.start])))
                    continue
            if b"\t" not in line:
                errors.append("%s: no tab between headword and definition" % where)
                continue
            head, definition = line.split(b"\t", 1)
            if not head:
                errors.append("%s: empty headword" % where)
            elif b"\0" in head:
                errors.append("%s: NUL in headword" % where)
            elif len(head) > MAX_LEN:
                errors.append("%s: headword longer than %d bytes" % (where, MAX_LEN))
            elif len(definition) > MAX_LEN:
                errors.append("%s: definition longer than %d bytes" % (where, MAX_LEN))
            elif head in entries:
                errors.append("%s: headword %r repeated; it stands first at %s"
                              % (where, head.decode("latin-1"), first_at[head]))
            else:
                entries[head] = definition
                first_at[head] = where
    return entries, errors


def write_dictionary(entries, out_dir, name):
    folder = os.path.join(out_dir, name)
    os.makedirs(folder, exist_ok=True)
    wrd = bytearray(struct.pack("<I", len(entries)))
    defs = bytearray()
    for head in sorted(entries):
        definition = entries[head]
        if len(defs) > MAX_OFFSET:
            raise ValueError("definitions exceed 4 GiB")
        wrd += struct.pack("<H", len(head)) + head
        wrd += struct.pack("<HI", len(definition), len(defs))
        defs += definition
    # Write beside the targets, then rename, so a build never sees half a file.
    for ext, blob in ((".def", defs), (".wrd", wrd)):
        target = os.path.join(folder, name + ext)
        tmp = target + ".tmp"
        with open(tmp, "wb") as f:
            f.write(blob)
        os.replace(tmp, target)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder that receives <name>/")
    ap.add_argument("--name", default="tibengdict_ZOTL", help="base name of the files")
    ap.add_argument("sources", nargs="+", help="word list files")
    args = ap.parse_args(argv)
    entries, errors = read_entries(args.sources)
    for e in errors:
        print("make_dictionary: " + e, file=sys.stderr)
    if errors:
        return 1
    write_dictionary(entries, args.out, args.name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
