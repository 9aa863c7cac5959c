#!/usr/bin/env python3
"""Reads a CSV file of the export commands the way a spreadsheet does and prints it as JSON.

Usage: csv_to_json.py FILE.csv

The file must start with the UTF-8 byte-order mark and use ";" between fields and CR LF
between rows; the output is a list of rows, each a list of the fields as texts (quotes
removed), for the caller to read its numbers with the decimal sign it expects.
"""
import csv
import json
import sys


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        sys.exit("no byte-order mark")
    if b"\r\n" not in raw:
        sys.exit("rows not ended by CR LF")
    rows = []
    with open(path, newline="", encoding="utf-8-sig") as f:
        for row in csv.reader(f, delimiter=";", quotechar='"'):
            rows.append(row)
    json.dump(rows, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
