#!/usr/bin/env python3
"""Writes a batch input file of birth records in the names-file format, one
record a line, from a fixed seed (the same file for the same arguments).

    scripts/make_batch_sample.py OUTPUT [--count N] [--bad N] [--seed S]

The good records spread over dates 1800 to 2100, every zone from -12 to 12,
places worldwide (far east and far west, the poles and the polar circles,
the equator), names with commas and quotes in quoted fields and non-ASCII
letters. About --bad records (default: one in 3,000, at least one of each
kind) are broken on purpose, one fault each, of every kind the form refuses
and of broken rows; the line numbers of the bad ones go to OUTPUT.bad, one
"LINE FIELD" a line.
"""
import argparse
import random
import sys

MONTHS = ["JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"]
NAMES = ["A", "Maria Lopez", "Zoë Ødegaard", "Jean-Baptiste de la Fontaine", "李小龙", "X" * 34, ""]
# (field named in the error, the record's text with the fault)
BAD_KINDS = [
    ("date", lambda r: r[:1] + ["31 XYZ 1990"] + r[2:]),
    ("date", lambda r: r[:1] + ["2 SEP 1990"] + r[2:]),
    ("date", lambda r: r[:1] + ["32 JAN 1990"] + r[2:]),
    ("time", lambda r: r[:2] + ["13.00"] + r[3:]),
    ("time", lambda r: r[:2] + ["0.30"] + r[3:]),
    ("ampm", lambda r: r[:3] + ["X"] + r[4:]),
    ("zone", lambda r: r[:4] + ["13"] + r[5:]),
    ("zone", lambda r: r[:4] + ["five"] + r[5:]),
    ("lon", lambda r: r[:5] + ["180.00"] + r[6:]),
    ("lon", lambda r: r[:5] + ["74.2"] + r[6:]),
    ("lat", lambda r: r[:6] + ["91.00"]),
    ("lat", lambda r: r[:6] + ["4152"]),
    ("name", lambda r: ["tab\there"] + r[1:]),
    ("record", lambda r: r[:4]),
    ("record", lambda r: r + ["extra"]),
]


def field_text(text):
    if text == "" or any(c in text for c in ',"') or text != text.strip():
        return '"' + text.replace('"', '""') + '"'
    return text


def good_record(rng, index):
    day = rng.randint(1, 28)
    year = rng.randint(1800, 2100)
    lon_deg = rng.choice([rng.randint(0, 179), rng.randint(160, 179), rng.randint(0, 20)])
    lon = f"{lon_deg:02d}.{rng.randint(0, 59):02d}"
    if rng.random() < 0.5 and lon != "00.00":
        lon = "-" + (f"{lon_deg:03d}" if lon_deg >= 100 else f"{lon_deg:02d}") + lon[-3:]
    lat_deg = rng.choice([rng.randint(0, 60), rng.randint(60, 89), 90, 0, rng.randint(0, 89)])
    lat = f"{lat_deg:02d}.{0 if lat_deg == 90 else rng.randint(0, 59):02d}"
    if rng.random() < 0.4 and lat != "00.00":
        lat = "-" + lat
    name = NAMES[index % len(NAMES)]
    if index % 11 == 0:
        name = f'Smith, "Jo" {index}'
    return [name, f"{day:02d} {MONTHS[rng.randint(0, 11)]} {year}", f"{rng.randint(1, 12)}.{rng.randint(0, 59):02d}",
            rng.choice("AP"), str(rng.randint(-12, 12)), lon, lat]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("output")
    parser.add_argument("--count", type=int, default=1000000)
    parser.add_argument("--bad", type=int, default=None)
    parser.add_argument("--seed", type=int, default=1990)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    bad_count = options.bad if options.bad is not None else max(len(BAD_KINDS), options.count // 3000)
    bad_lines = set(rng.sample(range(1, options.count + 1), min(bad_count, options.count)))
    with open(options.output, "w", encoding="utf-8", newline="\n") as out, \
            open(options.output + ".bad", "w", encoding="utf-8") as bad:
        kind = 0
        for line in range(1, options.count + 1):
            record = good_record(rng, line)
            if line in bad_lines:
                field, breaks = BAD_KINDS[kind % len(BAD_KINDS)]
                kind += 1
                record = breaks(record)
                bad.write(f"{line} {field}\n")
            out.write(",".join(field_text(f) for f in record) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
