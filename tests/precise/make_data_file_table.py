#!/usr/bin/env python3
"""Writes the table of positions the Swiss Ephemeris gives with its JPL data
files, which the precise tests compare the analytic theory against when the
data files are not there.

    tests/precise/make_data_file_table.py > tests/data/precise/data_file_positions.txt

Run once with Debian's libswe2.0 and swe-basic-data installed; it calls the
library directly (ctypes), not vimora. Each line: the moment (Julian day,
UT), the body (vimora's BodyIndex: 1 Sun, 2 Mercury ... 9 Pluto, 10 Moon),
the apparent geocentric longitude and latitude, degrees, true ecliptic and
equinox of the date.
"""
import ctypes

DATA_FOLDER = b"/usr/share/libswe/ephe"
SEFLG_SWIEPH = 2
SEFLG_SPEED = 256
SEFLG_MOSEPH = 4
# vimora's BodyIndex 1..10 -> the library's body numbers
LIBRARY_BODY = {1: 0, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 7, 8: 8, 9: 9, 10: 1}
# Moments from 1900 to 2050, at varied times of day.
MOMENTS = [2415020.75, 2421000.125, 2428500.5, 2433282.875, 2440000.25, 2444239.625,
           2448137.3125, 2451545.0, 2455000.875, 2460000.375, 2465500.5, 2469807.25]


def main():
    library = ctypes.CDLL("libswe.so.2")
    library.swe_set_ephe_path(DATA_FOLDER)
    library.swe_calc_ut.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                                    ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
    values = (ctypes.c_double * 6)()
    message = ctypes.create_string_buffer(256)
    print("# julian_day_ut body longitude latitude (made by make_data_file_table.py)")
    for moment in MOMENTS:
        for body, number in LIBRARY_BODY.items():
            flags = library.swe_calc_ut(moment, number, SEFLG_SWIEPH | SEFLG_SPEED, values, message)
            if flags < 0 or flags & SEFLG_MOSEPH:
                raise SystemExit("no data file for %s: %s" % (moment, message.value.decode()))
            print("%.4f %d %.10f %.10f" % (moment, body, values[0], values[1]))


if __name__ == "__main__":
    main()
