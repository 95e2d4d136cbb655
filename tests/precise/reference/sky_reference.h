// An independent reference for the precise positions, built from other
// libraries than the one the precise mode uses: libnova's VSOP87 planets,
// ELP2000-82B Moon and Meeus' Pluto (heliocentric or geocentric, ecliptic and
// equinox J2000), made apparent and geocentric for the true equator, ecliptic
// and equinox of the date with ERFA (light time, annual aberration, IAU 2006
// precession with IAU 2000A nutation). Agrees with the JPL ephemeris to
// about 0.5" for the Sun to Saturn, 2" for the Moon, Uranus and Neptune and
// 3.6" for Pluto from 1885 to 2099 (Meeus' Pluto covers only those years).
#pragma once

namespace vimora::test {

struct ApparentPosition {
    double longitude;    // degrees in [0, 360)
    double latitude;     // degrees
    double declination;  // degrees, from the true equator of the date
};

// The body (BodyIndex 1 to 10) at a dynamical time (TT, Julian day).
ApparentPosition referencePosition(int body, double julianDayTt);

}  // namespace vimora::test
