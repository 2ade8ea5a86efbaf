#!/usr/bin/env python3
"""Builds reference.sav byte by byte from the save record layout, independently of the game's writer.

Run from this folder: python3 make_reference.py. The state it encodes is the one SaveFileTest sets up.
"""

BOOL, INT32, STRING = 2907536540, 3802662998, 4259967470  # type hashes of the element types


def le32(v):
    return (v & 0xFFFFFFFF).to_bytes(4, "little")


def lp_string(s):
    data = s.encode("utf-8")
    n, out = len(data), bytearray()
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out) + data


def record(tag, type_hash, data, array=False):
    body = (b"\x51" if array else b"") + b"\xff" + le32(type_hash) + data + b"\x7b"
    return b"\x7e" + lp_string(tag) + le32(len(body)) + body


def bools(values):
    return bytes(1 if v else 0 for v in values)


def grid(rows, cols, ones):
    cells = [(r, c) in ones for r in range(rows) for c in range(cols)]
    return le32(2) + le32(rows) + le32(cols) + bools(cells)


clues = ["0"] * 999
for i in (0, 5, 998):
    clues[i] = "1"

out = b"".join([
    record("tavo_levelcomplete_", BOOL, grid(2, 25, {(0, 0), (0, 1), (0, 2), (0, 24), (1, 5)}), array=True),
    record("tavo_stagecomplete_", BOOL, le32(2) + bools([True, False]), array=True),
    record("tavo_daily_levelcomplete_", BOOL, grid(3, 25, {(1, 3)} | {(2, c) for c in range(25)}), array=True),
    record("tavo_daily_stagecomplete_", BOOL, le32(3) + bools([False, False, True]), array=True),
    record("tavo_daily_date", STRING, lp_string("17122026")),
    record("dusgar_clues_unlocked", STRING, lp_string("".join(clues))),
    record("tavo_ismuted", BOOL, bools([True])),
    record("tavo_palette_id", INT32, le32(3)),
    record("tavo_firstboot", BOOL, bools([False])),
    record("tavo_firstdaily", BOOL, bools([True])),
    record("tavo_daily_sets_complete", INT32, le32(300)),
])

with open("reference.sav", "wb") as f:
    f.write(out)
print(len(out), "bytes")
