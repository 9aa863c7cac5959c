#!/usr/bin/env python3
"""Checks the help files in data/ against what the help viewer can show.

Text help (?_*.hlp, except the choice-list sources a_Rohre.hlp and a_Zeta.hlp):
Windows-1252, CR LF line ends, at most 380 lines (the viewer reads no more), lines
short enough for the fixed-pitch box and an A4 printout, and no run of more than
two empty lines (the printout takes five empty lines as the end of the text).
Bitmaps (?_*.bmp): uncompressed 24-bit BMP; a series page is named base + page
digit + "-" + count digit + ".bmp" and every page of the series exists.
Standard library only. Usage: python3 tools/check_help_files.py [folder]
"""
import fnmatch
import os
import struct
import sys

MAX_LINES = 380
MAX_WIDTH = 90
LISTS = {"a_Rohre.hlp", "a_Zeta.hlp"}


def check_text(path, errors):
    data = open(path, "rb").read()
    try:
        text = data.decode("cp1252")
    except UnicodeDecodeError as e:
        errors.append(f"{path}: not Windows-1252 ({e})")
        return
    if not text.endswith("\r\n"):
        errors.append(f"{path}: last line has no CR LF")
    lines = text.split("\r\n")[:-1]
    if any("\n" in x or "\r" in x for x in lines):
        errors.append(f"{path}: line end other than CR LF")
    if len(lines) > MAX_LINES:
        errors.append(f"{path}: {len(lines)} lines, the viewer shows {MAX_LINES}")
    run = 0
    for n, line in enumerate(lines, 1):
        if len(line) > MAX_WIDTH:
            errors.append(f"{path}:{n}: {len(line)} characters")
        if "\t" in line:
            errors.append(f"{path}:{n}: tab character")
        run = run + 1 if not line.strip() else 0
        if run > 2:
            errors.append(f"{path}:{n}: more than two empty lines in a row")
    print(f"{os.path.basename(path)}: {len(lines)} lines, "
          f"longest {max(map(len, lines))} characters")


def check_bitmap(path, names, errors):
    head = open(path, "rb").read(54)
    if head[:2] != b"BM":
        errors.append(f"{path}: not a BMP file")
        return
    width, height, _, bits, compression = struct.unpack("<iiHHI", head[18:34])
    if bits != 24 or compression != 0:
        errors.append(f"{path}: {bits} bits, compression {compression}; want 24, none")
    name = os.path.basename(path)
    if name[-6] == "-":
        page, count = name[-7], name[-5]
        if not (page.isdigit() and count.isdigit() and 1 <= int(page) <= int(count)):
            errors.append(f"{path}: page digits {page}/{count} do not form a series")
        else:
            for k in range(1, int(count) + 1):
                other = name[:-7] + str(k) + name[-6:]
                if other not in names:
                    errors.append(f"{path}: series page {other} is missing")
    print(f"{name}: {width} x {height}, {bits} bit")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data"
    names = set(os.listdir(folder))
    errors = []
    for name in sorted(names):
        if not fnmatch.fnmatch(name.lower(), "?_*.??p"):
            continue
        path = os.path.join(folder, name)
        if name.lower().endswith(".hlp") and name not in LISTS:
            check_text(path, errors)
        elif name.lower().endswith(".bmp"):
            check_bitmap(path, names, errors)
    for e in errors:
        print("ERROR", e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
