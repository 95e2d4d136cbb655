#!/usr/bin/python3
"""Writes the sky reference table that sky_accuracy_test.cpp reads.

Each chart is given as typed at the entry form: day, month, year, clock time
HH.MM on the 12-hour clock with A or P, zone in hours behind Greenwich, then
longitude DDD.MM (west positive) and latitude DD.MM (north positive). 
python3-ephem gives the apparent geocentric ecliptic longitude of the Sun,
the Moon and Mercury to Pluto for the equinox of the date. Our series take
the Greenwich time as their time argument, with no correction from universal
to dynamical time, so the bodies are taken at the dynamical time that equals
the chart's Greenwich time (ephem's date minus delta T); otherwise the Moon
alone would lag by up to 0.034 degree by 2099 (delta T of 224 s). The
Ascendant and the Midheaven come from ephem's local sidereal time at the
Greenwich moment and the mean obliquity of the date.

Run once: /usr/bin/python3 make_sky_reference.py > ../data/ephemeris/sky_reference.txt
"""
import math

import ephem

CHARTS = [
    # day month year  time  A/P zone   longitude latitude
    (14, 3, 1885, 6.30, "A", 0, 0.10, 51.29),
    (29, 7, 1903, 11.15, "P", -1, -13.24, 52.31),
    (2, 9, 1990, 2.45, "P", 5, 74.20, 41.52),
    (12, 12, 1931, 12.05, "A", -10, -151.13, -33.52),
    (1, 1, 1960, 12.00, "P", 3, 58.23, -34.36),
    (21, 6, 2000, 7.48, "P", 8, 122.25, 37.46),
    (30, 11, 2024, 3.33, "A", -5.5, -77.13, 28.38),
    (17, 5, 2051, 9.20, "A", -9, -139.42, 35.41),
    (5, 10, 2077, 10.50, "P", 0, -2.21, 57.09),
    (8, 2, 2099, 4.05, "P", 3, 43.10, -22.54),
]

BODIES = [ephem.Sun, ephem.Mercury, ephem.Venus, ephem.Mars, ephem.Jupiter,
          ephem.Saturn, ephem.Uranus, ephem.Neptune, ephem.Pluto, ephem.Moon]


def ddmm(value):
    magnitude = abs(value)
    whole = math.floor(magnitude)
    degrees = whole + round((magnitude - whole) * 100) / 60
    return math.copysign(degrees, value)


def julian_day_number(day, month, year):
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    return day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045


def greenwich_julian_date(chart):
    day, month, year, clock, ampm, zone = chart[:6]
    hours = ddmm(clock)
    if math.floor(clock) == 12:
        hours -= 12
    if ampm == "P":
        hours += 12
    return julian_day_number(day, month, year) - 0.5 + (hours + zone) / 24


def house_angles(jd, longitude_west, latitude_north):
    observer = ephem.Observer()
    observer.date = ephem.Date(jd - 2415020)
    observer.lon = str(-longitude_west)
    observer.lat = str(latitude_north)
    observer.pressure = 0
    ramc = float(observer.sidereal_time())
    t2000 = (jd - 2451545) / 36525
    eps = math.radians(23.439291 - 0.0130042 * t2000)
    phi = math.radians(latitude_north)
    midheaven = math.degrees(math.atan2(math.sin(ramc), math.cos(ramc) * math.cos(eps)))
    ascendant = math.degrees(math.atan2(
        math.cos(ramc), -(math.sin(eps) * math.tan(phi) + math.cos(eps) * math.sin(ramc))))
    return ascendant % 360, midheaven % 360


def main():
    print("# day month year clock ampm zone longitude latitude | apparent geocentric "
          "ecliptic longitudes of date, degrees: Sun Mercury Venus Mars Jupiter Saturn "
          "Uranus Neptune Pluto Moon Ascendant Midheaven")
    for chart in CHARTS:
        jd = greenwich_julian_date(chart)
        universal = ephem.Date(jd - 2415020)
        date = ephem.Date(universal - ephem.delta_t(universal) / 86400)
        values = []
        for body_class in BODIES:
            body = body_class()
            body.compute(date, epoch=date)
            apparent = ephem.Equatorial(body.g_ra, body.g_dec, epoch=date)
            values.append(math.degrees(float(ephem.Ecliptic(apparent, epoch=date).lon)))
        values.extend(house_angles(jd, ddmm(chart[6]), ddmm(chart[7])))
        typed = "%d %d %d %.2f %s %g %.2f %.2f" % chart
        print(typed + " " + " ".join("%.5f" % v for v in values))


main()
