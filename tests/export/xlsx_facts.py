#!/usr/bin/python3
"""Prints what an .xlsx package says about its first sheet, one fact per line:

sheet NAME            the sheet's name (and "sheets N" for their count)
frozen ROWS           the rows above a frozen pane (0 when none)
bold-header yes|no    whether every cell of row 1 has a bold font
title TEXT            the document title; "created" the creation date
width COLUMN WIDTH    the width set for a column (1-based)
cell REF KIND         KIND is "number", "text" or "formula" for every written cell
"""
import sys
import xml.etree.ElementTree as ET
import zipfile

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "dc": "http://purl.org/dc/elements/1.1/",
    "dcterms": "http://purl.org/dc/terms/",
}


def main():
    package = zipfile.ZipFile(sys.argv[1])
    workbook = ET.fromstring(package.read("xl/workbook.xml"))
    sheets = workbook.findall("m:sheets/m:sheet", NS)
    print("sheets", len(sheets))
    print("sheet", sheets[0].get("name"))
    sheet = ET.fromstring(package.read("xl/worksheets/sheet1.xml"))
    pane = sheet.find("m:sheetViews/m:sheetView/m:pane", NS)
    frozen = pane is not None and pane.get("state") == "frozen"
    print("frozen", pane.get("ySplit") if frozen else 0)

    styles = ET.fromstring(package.read("xl/styles.xml"))
    fonts = styles.findall("m:fonts/m:font", NS)
    xfs = styles.findall("m:cellXfs/m:xf", NS)

    def bold(style):
        font = fonts[int(xfs[int(style)].get("fontId", 0))]
        return font.find("m:b", NS) is not None

    header_bold = True
    for col in sheet.findall("m:cols/m:col", NS):
        for c in range(int(col.get("min")), int(col.get("max")) + 1):
            print("width", c, col.get("width"))
    for row in sheet.findall("m:sheetData/m:row", NS):
        for cell in row.findall("m:c", NS):
            if row.get("r") == "1":
                header_bold = header_bold and bold(cell.get("s", 0))
            if cell.find("m:f", NS) is not None:
                kind = "formula"
            elif cell.get("t") in ("s", "inlineStr", "str"):
                kind = "text"
            else:
                kind = "number"
            print("cell", cell.get("r"), kind)
    print("bold-header", "yes" if header_bold else "no")

    core = ET.fromstring(package.read("docProps/core.xml"))
    print("title", core.findtext("dc:title", "", NS))
    print("created", core.findtext("dcterms:created", "", NS))


main()
