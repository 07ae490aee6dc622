"""Reads a workbook back with openpyxl, a reader that is not the program's, and
writes what a test checks as JSON on standard output: the sheets' names, the
first sheet's frozen pane, its columns' widths and its cells (kind, value,
number format, bold).

    /usr/bin/python3 read_workbook.py elenco.xlsx
"""

import json
import sys

try:
    import openpyxl
except ImportError:
    sys.stderr.write("python3-openpyxl is not installed: run scripts/install-deps.sh "
                     "(apt-get install python3-openpyxl)\n")
    sys.exit(3)


def cell_of(cell):
    value = cell.value
    if cell.is_date and value is not None:
        kind, value = "date", value.isoformat(sep=" ")
    elif isinstance(value, (int, float)) and not isinstance(value, bool):
        kind = "number"
    elif value is None:
        kind = "empty"
    else:
        kind, value = "text", str(value)
    return {"kind": kind, "value": value, "format": cell.number_format, "bold": bool(cell.font and cell.font.b)}


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    sheet = book.worksheets[0]
    # A dimension may stand for a run of columns of one width (min to max).
    widths = [None] * sheet.max_column
    for dimension in sheet.column_dimensions.values():
        if dimension.customWidth:
            for index in range(dimension.min, min(dimension.max, sheet.max_column) + 1):
                widths[index - 1] = dimension.width
    rows = [[cell_of(cell) for cell in row] for row in sheet.iter_rows()]
    json.dump({"sheets": book.sheetnames, "frozen": sheet.freeze_panes, "widths": widths, "rows": rows},
              sys.stdout, ensure_ascii=False)


main()
