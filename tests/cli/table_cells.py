#!/usr/bin/python3
"""Reads a table that trasor-cli wrote as Python's csv module does and prints its cells, one row
per line, cells separated by a tab, with backslash, tab, CR and LF escaped (\\, \t, \r, \n).

table_cells.py FILE csv|csv-cz|tsv [--typed]

csv     RFC 4180 with ',', UTF-8 without BOM (a BOM would show in the first cell)
csv-cz  ';', UTF-8 with the BOM (utf-8-sig drops it)
tsv     tab-separated, no quoting, UTF-8
--typed each cell is prefixed with "n:" when Python reads it as a number (float(), after the
        decimal comma became a point for csv-cz, as a Czech reader takes it), "t:" when it is
        some other text, and "e:" when it is empty.
"""
import csv
import sys


def escaped(cell):
    return (cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")
            .replace("\n", "\\n"))


def typed(cell, dialect):
    if cell == "":
        return "e:"
    try:
        float(cell.replace(",", ".") if dialect == "csv-cz" else cell)
        return "n:" + cell
    except ValueError:
        return "t:" + cell


def main():
    path, dialect = sys.argv[1], sys.argv[2]
    with_types = "--typed" in sys.argv[3:]
    encoding = "utf-8-sig" if dialect == "csv-cz" else "utf-8"
    options = {"csv": {"delimiter": ","}, "csv-cz": {"delimiter": ";"},
               "tsv": {"delimiter": "\t", "quoting": csv.QUOTE_NONE}}[dialect]
    with open(path, encoding=encoding, newline="") as f:
        for row in csv.reader(f, strict=True, **options):
            cells = [typed(cell, dialect) if with_types else cell for cell in row]
            sys.stdout.write("\t".join(escaped(cell) for cell in cells) + "\n")


main()
