"""ACIP letters of Tibetan stacks, their Unicode spelling, and the syllable
split and key rule of the program's glyph stacker (for the tools)."""

# Root letters; lower case marks the Sanskrit retroflex letters.
CONSONANTS = {
    "K": 0x0F40, "KH": 0x0F41, "G": 0x0F42, "GH": 0x0F43, "NG": 0x0F44,
    "C": 0x0F45, "CH": 0x0F46, "J": 0x0F47, "NY": 0x0F49,
    "t": 0x0F4A, "th": 0x0F4B, "d": 0x0F4C, "dh": 0x0F4D, "n": 0x0F4E,
    "T": 0x0F4F, "TH": 0x0F50, "D": 0x0F51, "DH": 0x0F52, "N": 0x0F53,
    "P": 0x0F54, "PH": 0x0F55, "B": 0x0F56, "BH": 0x0F57, "M": 0x0F58,
    "TZ": 0x0F59, "TS": 0x0F5A, "DZ": 0x0F5B, "DZH": 0x0F5C, "W": 0x0F5D,
    "ZH": 0x0F5E, "Z": 0x0F5F, "'": 0x0F60, "Y": 0x0F61, "R": 0x0F62,
    "L": 0x0F63, "SH": 0x0F64, "sh": 0x0F65, "S": 0x0F66, "H": 0x0F67,
    "A": 0x0F68, "V": 0x0F5D,
}
_BY_LENGTH = sorted(CONSONANTS, key=len, reverse=True)

VOWELS = ["", "I", "U", "E", "O", "EE", "OO", "'", "'I", "'U"]
VOWEL_UNICODE = {
    "": "", "I": "\u0F72", "U": "\u0F74", "E": "\u0F7A", "O": "\u0F7C",
    "EE": "\u0F7B", "OO": "\u0F7D", "'": "\u0F71", "'I": "\u0F71\u0F72",
    "'U": "\u0F71\u0F74",
}


def _stacks():
    # The retroflex th and dh of Sanskrit are rare enough to leave their codes
    # to stacks of ordinary texts; they show in Wylie.
    s = [c for c in CONSONANTS if c not in ("V", "DZH", "th", "dh")]
    s += ["R" + c for c in ("K", "G", "NG", "J", "NY", "T", "D", "N", "B", "M", "TZ", "DZ")]
    s += ["L" + c for c in ("K", "G", "NG", "C", "J", "T", "D", "P", "B", "H")]
    s += ["S" + c for c in ("K", "G", "NG", "NY", "T", "D", "N", "P", "B", "M", "TZ")]
    s += [c + "Y" for c in ("K", "KH", "G", "P", "PH", "B", "M", "H")]
    s += [c + "R" for c in ("K", "KH", "G", "T", "TH", "D", "N", "P", "PH", "B", "M", "SH",
                            "S", "H")]
    s += [c + "L" for c in ("K", "G", "B", "Z", "R", "S")]
    s += [c + "V" for c in ("K", "KH", "G", "C", "NY", "T", "D", "TZ", "TS", "ZH", "Z", "R",
                            "L", "SH", "S", "H", "GR", "DR")]
    s += ["RGY", "RMY", "SKY", "SGY", "SPY", "SBY", "SMY", "SKR", "SGR", "SPR", "SBR", "SMR",
          "RKY", "RTZV"]
    # Sanskrit stacks met in names and mantras.
    s += ["N+D", "D+DH", "T+T", "T+TV", "H+M", "D+M", "G+N", "N+T", "M+B", "BHR", "DHR",
          "STR", "K+Y", "NY+DZ", "M+P", "T+Y", "RY", "KSH", "DZR", "DZNY", "D+Y"]
    return s


STACKS = _stacks()


def split_letters(stack):
    """The root letters of a stack name, e.g. 'SGR' -> ['S', 'G', 'R']."""
    out, i = [], 0
    while i < len(stack):
        if stack[i] == "+":
            i += 1
            continue
        for c in _BY_LENGTH:
            if stack.startswith(c, i):
                out.append(c)
                i += len(c)
                break
        else:
            raise ValueError("not an ACIP stack: %r" % stack)
    return out


def stack_unicode(stack):
    letters = split_letters(stack)
    cps = [CONSONANTS[letters[0]]]
    for c in letters[1:]:
        cps.append(CONSONANTS[c] + 0x50)
    return "".join(chr(c) for c in cps)


def stack_key(stack, vowel):
    """Key of a stack with its vowel: the ACIP letters less the inherent A."""
    if stack == "A":
        return {"": "A", "'": "A'"}.get(vowel, vowel)
    return stack + vowel


# The glyph stacker's syllable split (letter classes and rules of the program).
VOWEL_CHARS = "AEIOU"
PUNCT = " ,;:&`#*"
PREFIX = "GDBM'"
SUFFIX = "GDBM'RLSN"


def _is_number(s):
    t = s[1:] if s[:1] in "+-" else s
    return t == "" or t.isdigit() and t.isascii()


def _prefix(s):
    a, b = s[0], s[1]
    if a not in PREFIX:
        return False
    if b == "+" or b == "V" or b == "'":
        return False
    if b == "Y" and a in "GBM":
        return False
    if b == "R" and a in "GM":
        return False
    if a == "D" and b == "Z":
        return False
    if len(s) > 2 and s[2] in VOWEL_CHARS and b in "RLY":
        return False
    return True


def _suffix(s, e, v):
    if e > v and s[e] in VOWEL_CHARS:
        e -= 1
    if s[e] in SUFFIX:
        e -= 1
        if e >= 0 and s[e] == "N":
            e -= 1
        return True, e
    return False, e


def split_syllable(s):
    """Parts of one syllable: a list of part strings (digits one by one)."""
    if not s:
        return []
    if _is_number(s):
        return list(s)
    L = len(s)
    v = next((i for i, c in enumerate(s) if c in VOWEL_CHARS), -1)
    prefix = root = suffix = suffix2 = ""
    if v >= 1:
        start = 0
        if v >= 2 and _prefix(s):
            prefix = s[0]
            start = 1
        root = s[:2] if v == 1 else s[start:v + 1]
        ok, e1 = _suffix(s, L - 1, v)
        if ok:
            ok2, e2 = _suffix(s, e1, v)
            if ok2:
                suffix, suffix2 = s[e2 + 1:e1 + 1], s[e1 + 1:]
            else:
                suffix = s[e2 + 1:]
    if len(prefix) + len(root) + len(suffix) + len(suffix2) != L:
        return [s]
    return [p for p in (prefix, root, suffix, suffix2) if p]


def part_key(part):
    n = len(part)
    k = part[:-1] if part.endswith("-") else part
    if k.endswith("A") and n > 1:
        k = k[:-1]
    return k


def atoms(text):
    """Keys of the stack atoms that the stacker makes of ACIP text, in order,
    as (key, is_punctuation)."""
    out, buf, needs_tsek = [], "", False
    for c in text:
        if c == "-":
            buf += c
            out += [(part_key(p), False) for p in split_syllable(buf)]
            buf = ""
        elif c in PUNCT:
            out += [(part_key(p), False) for p in split_syllable(buf)]
            buf = ""
            if c != " " or needs_tsek:
                out.append((c, True))
            needs_tsek = False
        elif c in "\r\n\t":
            out += [(part_key(p), False) for p in split_syllable(buf)]
            buf = ""
        else:
            buf += c
            needs_tsek = True
    out += [(part_key(p), False) for p in split_syllable(buf)]
    return out


def reader_text(raw):
    """The characters that the ACIP reader hands to the stacker: comments in
    brackets and @ markers dropped, a line end read as a space, other control
    characters dropped."""
    out, in_comment, in_marker, prev = [], False, False, ""
    for c in raw:
        if c == "[":
            in_comment = True
            continue
        if c == "@":
            in_marker = True
            continue
        if in_comment:
            if c == "]":
                in_comment = False
            continue
        if in_marker:
            if c not in " \t\n\v\f\r":
                continue
            in_marker = False
        read = c
        if c == "\n" and prev != "\n":
            c = " "
        if read != "\r":
            prev = read
        if ord(c) < 32:
            continue
        out.append(c)
    return "".join(out)


def acip_to_wylie(word):
    """The program's ACIP-to-Wylie reading (the dictionary's keys): case of
    ASCII letters swapped, the hyphen made a dot, TS read tsh and TZ ts."""
    out, prev = [], ""
    for ch in word:
        c = ch.swapcase() if ch.isascii() and ch.isalpha() else ch
        if c == "-":
            c = "."
        elif prev == "t" and c == "z":
            c = "s"
        elif prev == "t" and c == "s":
            out.append("s")
            c = "h"
        out.append(c)
        prev = c
    return "".join(out)


# Wylie letters of Tibetan code points as the dictionary spells them: the
# retroflex letters in capitals, the subjoined wa as v, the a-chung as '.
WYLIE_LETTERS = {
    0x0F40: "k", 0x0F41: "kh", 0x0F42: "g", 0x0F43: "gh", 0x0F44: "ng", 0x0F45: "c",
    0x0F46: "ch", 0x0F47: "j", 0x0F49: "ny", 0x0F4A: "T", 0x0F4B: "TH", 0x0F4C: "D",
    0x0F4D: "DH", 0x0F4E: "N", 0x0F4F: "t", 0x0F50: "th", 0x0F51: "d", 0x0F52: "dh",
    0x0F53: "n", 0x0F54: "p", 0x0F55: "ph", 0x0F56: "b", 0x0F57: "bh", 0x0F58: "m",
    0x0F59: "ts", 0x0F5A: "tsh", 0x0F5B: "dz", 0x0F5C: "dzh", 0x0F5D: "w", 0x0F5E: "zh",
    0x0F5F: "z", 0x0F60: "'", 0x0F61: "y", 0x0F62: "r", 0x0F63: "l", 0x0F64: "sh",
    0x0F65: "SH", 0x0F66: "s", 0x0F67: "h", 0x0F68: "a", 0x0F69: "kSH",
}
WYLIE_SUBJOINED = {cp + 0x50: w for cp, w in WYLIE_LETTERS.items()}
WYLIE_SUBJOINED[0x0FAD] = "v"
WYLIE_VOWELS = {0x0F71: "'", 0x0F72: "i", 0x0F74: "u", 0x0F7A: "e", 0x0F7B: "ee",
                0x0F7C: "o", 0x0F7D: "oo", 0x0F80: ".i", 0x0F7E: "m", 0x0F7F: ":"}
WYLIE_SIGNS = {"\u0F0B": " ", "\u0F0D": ",", "\u0F11": ";", "\u0F7F": ":", "\u0F85": "&",
               "\u0F08": "`", "\u0F04\u0F05": "*", "\u0F04": "#"}
WYLIE_SIGNS.update({chr(0x0F20 + i): str(i) for i in range(10)})
_VOWELS_AFTER_ACHEN = (0x0F72, 0x0F74, 0x0F7A, 0x0F7B, 0x0F7C, 0x0F7D, 0x0F80)


def unicode_to_wylie(text):
    """Wylie letters of a stack, or of a syllable of several stacks, without
    the inherent a after its last stack; the a-chen before a vowel sign is not
    written (I, not AI). None when a code point has no reading."""
    if text in WYLIE_SIGNS:
        return WYLIE_SIGNS[text]
    out = []
    cps = [ord(c) for c in text]
    for i, cp in enumerate(cps):
        nxt = cps[i + 1] if i + 1 < len(cps) else None
        if cp in WYLIE_LETTERS:
            if cp == 0x0F68 and nxt in _VOWELS_AFTER_ACHEN:
                continue
            out.append(WYLIE_LETTERS[cp])
        elif cp in WYLIE_SUBJOINED:
            out.append(WYLIE_SUBJOINED[cp])
        elif cp in WYLIE_VOWELS:
            out.append(WYLIE_VOWELS[cp])
            if cp != 0x0F71:
                continue
        else:
            return None
        # A stack followed by the next stack carries its inherent a (ACIP
        # writes the long a as 'A).
        if nxt in WYLIE_LETTERS and cp != 0x0F68:
            out.append("a")
    return "".join(out)


def readings_agree(key, text):
    """The key's letters as the dictionary reads them equal the letters that
    the key draws; the + of Sanskrit stacks only says that letters stack."""
    return unicode_to_wylie(text) == acip_to_wylie(key).replace("+", "")
