#!/usr/bin/env python3
"""vorlix-table's json read back by a real JSON parser, and its SVG picture checked by a real
renderer: validated by xmllint, drawn by rsvg-convert, its pixels compared with the columns.

usage: outputs_script_test.py VORLIX_TABLE
"""
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

VORLIX_TABLE = sys.argv.pop(1) if len(sys.argv) > 1 else "vorlix-table"

WORKED_EXAMPLE = [
    "2005.01.03,10:00,1.2000,1.2056,1.1995,1.2050,120",
    "2005.01.03,11:00,1.2050,1.2078,1.2040,1.2070,60",
    "2005.01.03,12:00,1.2068,1.2069,1.2031,1.2035,90",
    "2005.01.03,13:00,1.2033,1.2050,1.2012,1.2020,45",
    "2005.01.03,14:00,1.2020,1.2035,1.2015,1.2022,30",
    "2005.01.03,15:00,1.2022,1.2061,1.2028,1.2060,80",
]

# The same bars on dates that open October 2005 with the reversal of line 3 and 2006 with the
# reversal of line 6; line 5 moves nothing and carries no date.
NEW_MONTHS = [
    "2005.09.29,10:00,1.2000,1.2056,1.1995,1.2050,120",
    "2005.09.30,11:00,1.2050,1.2078,1.2040,1.2070,60",
    "2005.10.03,12:00,1.2068,1.2069,1.2031,1.2035,90",
    "2005.10.04,13:00,1.2033,1.2050,1.2012,1.2020,45",
    "weekend,14:00,1.2020,1.2035,1.2015,1.2022,30",
    "2006.01.02,15:00,1.2022,1.2061,1.2028,1.2060,80",
]


def run(*arguments, locale="C"):
    env = dict(os.environ, LC_ALL=locale)
    return subprocess.run([VORLIX_TABLE, *arguments], capture_output=True, env=env, check=False)


def read_png(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG, not interlaced."""
    with open(path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, idat, header = 8, b"", None
    while position < len(data):
        (length,) = struct.unpack(">I", data[position : position + 4])
        kind = data[position + 4 : position + 8]
        body = data[position + 8 : position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - corner), 2, corner))[2]
                line[i] = (line[i] + nearest) & 0xFF
        rows.append([tuple(line[x * channels : x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def is_blue(pixel):
    r, g, b = pixel
    return b > r + 60


def is_vermillion(pixel):
    r, g, b = pixel
    return r > b + 60


def is_white(pixel):
    return min(pixel) > 235


class JsonOutput(unittest.TestCase):
    def test_worked_example_reads_back_field_by_field(self):
        with tempfile.TemporaryDirectory() as folder:
            quotes = os.path.join(folder, "example.csv")
            with open(quotes, "w") as file:
                file.write("\n".join(WORKED_EXAMPLE) + "\n")
            # A comma locale changes nothing: json numbers carry a point.
            result = run("--format", "json", "--volume", quotes, locale="ru_RU.UTF-8")
        self.assertEqual(result.returncode, 0, result.stderr)
        tool = subprocess.run([sys.executable, "-m", "json.tool"], input=result.stdout,
                              capture_output=True, check=False)
        self.assertEqual(tool.returncode, 0, tool.stderr)
        document = json.loads(result.stdout)
        self.assertEqual(document["settings"], {
            "method": "vorlix", "cell": 10, "reversal": 3, "box_size": 0.001, "price_decimals": 4,
            "direction": "auto", "volume": True, "lines": {"first": 1, "last": 6}})
        keys = ["column", "mark", "boxes", "high", "low", "first_line", "last_line",
                "first_date", "last_date", "avg_volume"]
        expected = [
            [1, "x", 7, 1.207, 1.201, 1, 2, "2005-01-03 10:00", "2005-01-03 11:00", 25.7],
            [2, "o", 5, 1.206, 1.202, 3, 4, "2005-01-03 12:00", "2005-01-03 13:00", 27.0],
            [3, "x", 4, 1.206, 1.203, 6, 6, "2005-01-03 15:00", "2005-01-03 15:00", 20.0],
        ]
        self.assertEqual([list(column.keys()) for column in document["columns"]], [keys] * 3)
        self.assertEqual([list(column.values()) for column in document["columns"]], expected)


class BreadthOutput(unittest.TestCase):
    def test_json_reads_back_and_the_picture_is_valid_xml_that_renders(self):
        with tempfile.TemporaryDirectory() as folder:
            files = []
            for name, bars in (("example.csv", WORKED_EXAMPLE), ("months.csv", NEW_MONTHS[:4])):
                files.append(os.path.join(folder, name))
                with open(files[-1], "w") as file:
                    file.write("\n".join(bars) + "\n")
            svg = os.path.join(folder, "breadth.svg")
            result = run("--breadth", "--format", "json", "--svg", svg, *files,
                         locale="ru_RU.UTF-8")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(json.loads(result.stdout), [
                {"date": day, "files": 1, "on_buy": 0, "percent": 0.0}
                for day in ("2005-01-03", "2005-09-29", "2005-09-30", "2005-10-03", "2005-10-04")])
            validation = subprocess.run(["xmllint", "--noout", svg], capture_output=True)
            self.assertEqual(validation.returncode, 0, validation.stderr)
            rendering = subprocess.run(["rsvg-convert", svg, "-o", os.path.join(folder, "b.png")],
                                       capture_output=True)
            self.assertEqual(rendering.returncode, 0, rendering.stderr)


class SvgPicture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        quotes = os.path.join(cls.folder.name, "months.csv")
        with open(quotes, "w") as file:
            file.write("\n".join(NEW_MONTHS) + "\n")
        svg = os.path.join(cls.folder.name, "months.svg")
        result = run("--format", "csv", "--svg", svg, quotes)
        assert result.returncode == 0, result.stderr
        cls.columns = [line.split(",") for line in result.stdout.decode().splitlines()[1:]]
        with open(svg) as file:
            cls.svg = file.read()
        cls.validation = subprocess.run(["xmllint", "--noout", svg], capture_output=True)
        png = os.path.join(cls.folder.name, "months.png")
        cls.rendering = subprocess.run(["rsvg-convert", svg, "-o", png], capture_output=True)
        if cls.rendering.returncode == 0:
            cls.width, cls.height, cls.pixels = read_png(png)
        # The grid's first lines give its corner and the side of a cell.
        corner = re.search(r'd="M(\d+) (\d+)h\d+M\d+ (\d+)h', cls.svg)
        cls.left, cls.top = int(corner[1]), int(corner[2])
        cls.cell = int(corner[3]) - cls.top

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def block(self, column, level):
        """The pixels inside the cell of a 1-based column at a price level, grid lines left out."""
        top_level = max(float(high) for _, _, _, high, *_ in self.columns)
        row = round((top_level - level) / 0.001)
        x0 = self.left + (column - 1) * self.cell
        y0 = self.top + row * self.cell
        return [self.pixels[y][x] for y in range(y0 + 2, y0 + self.cell - 1)
                for x in range(x0 + 2, x0 + self.cell - 1)]

    def centre(self, column, level):
        block = self.block(column, level)
        return block[len(block) // 2]

    def test_is_valid_xml_that_renders(self):
        self.assertEqual(self.validation.returncode, 0, self.validation.stderr)
        self.assertEqual(self.rendering.returncode, 0, self.rendering.stderr)
        self.assertEqual(self.columns[1][:5], ["2", "o", "5", "1.2060", "1.2020"])

    def test_x_o_month_and_empty_cells_where_the_columns_say(self):
        # An x crosses in the middle of its cell; an o leaves its middle empty.
        self.assertTrue(is_blue(self.centre(1, 1.204)))
        self.assertTrue(is_white(self.centre(2, 1.204)))
        self.assertTrue(any(is_vermillion(p) for p in self.block(2, 1.204)))
        # October's "A" in the o column's first box, January's "1" in the last x column's:
        # the column's colour, but not its glyph.
        month_a, month_1 = self.block(2, 1.206), self.block(3, 1.203)
        self.assertTrue(any(is_vermillion(p) for p in month_a))
        self.assertNotEqual(month_a, self.block(2, 1.203))
        self.assertTrue(any(is_blue(p) for p in month_1))
        self.assertNotEqual(month_1, self.block(3, 1.205))
        # Above the last column's top box: nothing.
        self.assertTrue(all(is_white(p) for p in self.block(3, 1.207)))

    def test_year_under_the_column_of_the_first_bar_of_the_year(self):
        self.assertIn(">2006</text>", self.svg)
        below = self.top + 7 * self.cell + 16

        def ink_under(column):
            x0 = self.left + (column - 1) * self.cell
            return sum(1 for y in range(below, below + 12)
                       for x in range(x0 - 6, x0 + self.cell + 6) if not is_white(self.pixels[y][x]))

        self.assertGreater(ink_under(3), 10)
        self.assertEqual(ink_under(1), 0)


if __name__ == "__main__":
    unittest.main()
