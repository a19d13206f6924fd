#pragma once

#include <cstdint>

namespace jovilabe::events {

// Days from the Unix epoch (1970-01-01 00:00 UTC) to J2000.0 (JD 2451545.0).
inline constexpr double UnixEpochToJ2000Days = 10957.5;

// TT - UTC in seconds at a UTC moment (seconds since 1970-01-01 00:00, leap seconds not
// counted). From 1960, while the leap-second table of ERFA's eraDat vouches for the date,
// TAI - UTC + 32.184 s; before and after, the Espenak-Meeus polynomials for Delta T (NASA's
// Five Millennium Canon of Solar Eclipses, 2006), with UT1 taken for UTC.
double TtMinusUtcSeconds(double utcSeconds) noexcept;

// Whether TtMinusUtcSeconds uses the leap-second table (true) or the Delta T polynomials.
bool InLeapSecondTable(double utcSeconds) noexcept;

// The Espenak-Meeus Delta T = TT - UT1 in seconds for a decimal year.
double DeltaTPolynomialSeconds(double year) noexcept;

// The standard error, in seconds, of TtMinusUtcSeconds: none while the leap-second table
// holds; outside it Morrison and Stephenson's 0.8 u^2 s (u in centuries from 1820), the
// figure published with the polynomials, and after the table also the amount by which the
// polynomial had already drifted from the Earth's rotation where the table ends.
double DeltaTSigmaSeconds(double utcSeconds) noexcept;

// TT as days from J2000.0 of a UTC moment, and back (the inverse to well under a millisecond,
// except inside the few seconds a step of TT - UTC skips or repeats).
double TtFromUtcSeconds(double utcSeconds) noexcept;
double UtcSecondsFromTt(double tt) noexcept;

}  // namespace jovilabe::events
