#!/usr/bin/env python3
"""Writes a quotes file of the window's layout (date,time,open,high,low,close,volume, no header)
in each of the other layouts vorlix-table reads, one file per layout, into a folder.

usage: quote-layouts.py WINDOW_FILE FOLDER [LAYOUT...]

The layouts: header, yahoo, semicolons, metatrader, iso, metastock, datetime, no-volume,
close-only and gzip. Each holds the same bars; where a layout has no volume, or no high and low,
those bars have none. Used to build the test fixtures and to check that every layout gives the
columns of the original.
"""
import gzip
import os
import sys


def read_bars(path):
    with open(path, encoding="latin-1", newline="") as f:
        for raw in f:
            raw = raw.rstrip("\r\n")
            if raw:
                yield raw.split(",")


def iso(date):
    return date.replace(".", "-")


def compact(date):
    return date.replace(".", "")


def decimal_comma(price):
    return price.replace(".", ",")


LAYOUTS = {
    "header": ("Date,Time,Open,High,Low,Close,Volume",
               lambda d, t, o, h, l, c, v: ",".join([d, t, o, h, l, c, v])),
    "yahoo": ("Date,Open,High,Low,Close,Adj Close,Volume",
              lambda d, t, o, h, l, c, v: ",".join([iso(d), o, h, l, c, c, v])),
    "semicolons": ("Date;Time;Open;High;Low;Close;Volume",
                   lambda d, t, o, h, l, c, v: ";".join(
                       [d, t] + [decimal_comma(p) for p in (o, h, l, c)] + [v])),
    "metatrader": ("<DATE>\t<TIME>\t<OPEN>\t<HIGH>\t<LOW>\t<CLOSE>\t<TICKVOL>\t<VOL>\t<SPREAD>",
                   lambda d, t, o, h, l, c, v: "\t".join([d, t, o, h, l, c, "1", v, "2"])),
    "iso": (None, lambda d, t, o, h, l, c, v: ",".join([iso(d), t, o, h, l, c, v])),
    "metastock": ("<TICKER>,<PER>,<DATE>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>",
                  lambda d, t, o, h, l, c, v: ",".join(
                      ["EURUSD", "1", compact(d), t.replace(":", "") + "00", o, h, l, c, v])),
    "datetime": ("Timestamp,Open,High,Low,Close,Volume",
                 lambda d, t, o, h, l, c, v: ",".join([iso(d) + " " + t, o, h, l, c, v])),
    "no-volume": ("Date,Time,Open,High,Low,Close",
                  lambda d, t, o, h, l, c, v: ",".join([d, t, o, h, l, c])),
    "close-only": ("Date,Time,Close", lambda d, t, o, h, l, c, v: ",".join([d, t, c])),
}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    source, folder = sys.argv[1], sys.argv[2]
    chosen = sys.argv[3:] or list(LAYOUTS) + ["gzip"]
    os.makedirs(folder, exist_ok=True)
    for name in chosen:
        if name == "gzip":
            with open(source, "rb") as f, gzip.open(os.path.join(folder, "gzip.csv.gz"), "wb") as out:
                out.write(f.read())
            continue
        header, line = LAYOUTS[name]
        with open(os.path.join(folder, name + ".csv"), "w", encoding="latin-1", newline="") as out:
            if header:
                out.write(header + "\n")
            out.writelines(line(*bar[:7]) + "\n" for bar in read_bars(source))


if __name__ == "__main__":
    main()
