#!/usr/bin/python3
# Reads an exported chart file with readers that share nothing with the writer: openpyxl (Debian
# python3-openpyxl) for a workbook, the csv module for comma-separated values, the xml module for
# an XML spreadsheet. Prints one JSON object:
#   {"sheets": [{"name", "rows": [[cell, ...], ...], "widths": [w1, w2], "header": {"bold", "fill"},
#                "data": {"fill"}}]}
# Numbers come out as JSON numbers (Python writes the shortest text that reads back exactly).
# Run: /usr/bin/python3 read_export.py FILE xlsx|xml|csv
#  or: /usr/bin/python3 read_export.py --agree FILE FILE... (kinds by extension; exit 1 when the
#      files disagree: sheet names, headers, arguments and values, the comma-separated file being
#      the first sheet; numbers within 1e-15 relative, 5e-9 against the 8 decimals of .csv)
import csv
import json
import sys
import xml.etree.ElementTree as ET


def read_xlsx(path):
    import openpyxl

    # Opened as a stream: openpyxl refuses names that do not end in .xlsx (a workbook saved as
    # "report.CSV" is still one).
    with open(path, "rb") as f:
        book = openpyxl.load_workbook(f)
    sheets = []
    for ws in book.worksheets:
        rows = [list(r) for r in ws.iter_rows(values_only=True)]
        sheet = {"name": ws.title, "rows": rows,
                 "widths": [ws.column_dimensions[c].width for c in ("A", "B")]}
        if rows:
            a1 = ws["A1"]
            sheet["header"] = {"bold": bool(a1.font.b), "fill": a1.fill.fgColor.rgb,
                               "fillType": a1.fill.fill_type}
        if ws.max_row >= 2:
            a2 = ws["A2"]
            sheet["data"] = {"bold": bool(a2.font.b), "fill": a2.fill.fgColor.rgb, "format": a2.number_format}
        sheets.append(sheet)
    return sheets


SS = "urn:schemas-microsoft-com:office:spreadsheet"


def q(name):
    return "{%s}%s" % (SS, name)


def read_xml(path):
    root = ET.parse(path).getroot()
    assert root.tag == q("Workbook"), root.tag
    styles = {}
    for style in root.iter(q("Style")):
        font = style.find(q("Font"))
        interior = style.find(q("Interior"))
        number = style.find(q("NumberFormat"))
        styles[style.get(q("ID"))] = {
            "bold": font is not None and font.get(q("Bold")) == "1",
            "fill": None if interior is None else interior.get(q("Color")),
            "format": "General" if number is None else number.get(q("Format")),
        }
    sheets = []
    for ws in root.findall(q("Worksheet")):
        table = ws.find(q("Table"))
        widths = {}
        rows = []
        looks = {}
        for column in table.findall(q("Column")):
            widths[int(column.get(q("Index")))] = float(column.get(q("Width")))
        for row in table.findall(q("Row")):
            index = int(row.get(q("Index"), len(rows) + 1))
            while len(rows) < index - 1:
                rows.append([])
            cells = []
            for cell in row.findall(q("Cell")):
                at = int(cell.get(q("Index"), len(cells) + 1))
                while len(cells) < at - 1:
                    cells.append(None)
                data = cell.find(q("Data"))
                if data is None:
                    value = None
                elif data.get(q("Type")) == "Number":
                    value = float(data.text)
                else:
                    value = data.text or ""
                cells.append(value)
                looks.setdefault((index, at), styles.get(cell.get(q("StyleID")), {}))
            rows.append(cells)
        sheet = {"name": ws.get(q("Name")), "rows": rows, "widths": [widths.get(1), widths.get(2)]}
        if (1, 1) in looks:
            sheet["header"] = looks[(1, 1)]
        if (2, 1) in looks:
            sheet["data"] = looks[(2, 1)]
        sheets.append(sheet)
    return sheets


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        lines = list(csv.reader(f))
    rows = []
    for i, line in enumerate(lines):
        rows.append(line if i == 0 else [float(v) for v in line])
    return [{"name": "", "rows": rows}]


def agree(paths):
    read = [(p, p.rsplit(".", 1)[-1], {"xlsx": read_xlsx, "xml": read_xml, "csv": read_csv}[p.rsplit(".", 1)[-1]](p))
            for p in paths]
    base_path, base_kind, base = read[0]
    problems = []
    for path, kind, sheets in read[1:]:
        csv_pair = "csv" in (kind, base_kind)
        count = 1 if csv_pair else len(base)
        if not csv_pair and len(sheets) != len(base):
            problems.append("%s has %d sheets, %s %d" % (path, len(sheets), base_path, len(base)))
            continue
        for i in range(count):
            a, b = base[i], sheets[i]
            if not csv_pair and a["name"] != b["name"]:
                problems.append("sheet %d: %r vs %r" % (i + 1, a["name"], b["name"]))
            if len(a["rows"]) != len(b["rows"]):
                problems.append("sheet %d: %d rows vs %d" % (i + 1, len(a["rows"]), len(b["rows"])))
                continue
            # An empty header is a blank cell to openpyxl.
            if [v or "" for v in a["rows"][0]] != [v or "" for v in b["rows"][0]]:
                problems.append("headers %r vs %r" % (a["rows"][0], b["rows"][0]))
            tolerance = (lambda x, y: abs(x - y) <= 5e-9) if csv_pair else \
                (lambda x, y: abs(x - y) <= 1e-15 * max(abs(x), abs(y)))
            for r, (ra, rb) in enumerate(zip(a["rows"][1:], b["rows"][1:]), start=2):
                if len(ra) != len(rb) or not all(tolerance(float(x), float(y)) for x, y in zip(ra, rb)):
                    problems.append("sheet %d row %d: %r vs %r" % (i + 1, r, ra, rb))
                    break
    if problems:
        print("\n".join(problems))
        return 1
    print("%d files agree: %d sheets, %d rows in the first" % (len(read), len(base), len(base[0]["rows"])))
    return 0


def main():
    if sys.argv[1] == "--agree":
        sys.exit(agree(sys.argv[2:]))
    path, kind = sys.argv[1], sys.argv[2]
    sheets = {"xlsx": read_xlsx, "xml": read_xml, "csv": read_csv}[kind](path)
    json.dump({"sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main()
