#!/usr/bin/python3
"""Reads a CSV file as Python's csv module does and prints its cells, one row per line, cells
separated by a tab, with backslash, tab, CR and LF escaped (\\, \t, \r, \n).

csv_cells.py FILE csv     RFC 4180 with ',' (UTF-8, no BOM expected: a BOM would show in the
                          first cell)
csv_cells.py FILE csv-cz  ';', UTF-8 with the BOM (utf-8-sig drops it)
"""
import csv
import sys


def escaped(cell):
    return (cell.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r")
            .replace("\n", "\\n"))


def main():
    path, dialect = sys.argv[1], sys.argv[2]
    encoding = "utf-8-sig" if dialect == "csv-cz" else "utf-8"
    delimiter = ";" if dialect == "csv-cz" else ","
    with open(path, encoding=encoding, newline="") as f:
        for row in csv.reader(f, delimiter=delimiter, strict=True):
            sys.stdout.write("\t".join(escaped(cell) for cell in row) + "\n")


main()
