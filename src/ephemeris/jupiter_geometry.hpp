#pragma once

#include <cstdint>

namespace jovilabe {

// Jupiter relative to the Sun and the Earth at one moment. Angles in degrees, distances in
// astronomical units.
struct JupiterGeometry {
  long double V;               // argument of the long-period perturbation of Jupiter, [0, 360)
  long double M;               // mean anomaly of the Earth, [0, 360)
  long double N;               // mean anomaly of Jupiter, [0, 360)
  long double J;               // mean longitude of the Earth minus that of Jupiter, [0, 360)
  long double A;               // equation of the centre of the Earth
  long double B;               // equation of the centre of Jupiter
  long double K;               // J + A - B, angle at the Sun between Earth and Jupiter; not reduced
  long double R;               // Sun-Earth distance, AU
  long double r;               // Sun-Jupiter distance, AU
  long double Delta;           // Earth-Jupiter distance, AU
  long double psi;             // phase angle with the sign of sin K, about -12 to +12
  long double lambda;          // heliocentric longitude of Jupiter, [0, 360)
  long double DS;              // declination of the Sun as seen from Jupiter
  long double DE;              // declination of the Earth as seen from Jupiter
  long double sinDE;           // sine of DE
  long double sinDEminusDS;    // sine of DE - DS
  long double omega2;          // longitude of the central meridian, System II, [0, 360)
  long double AngularSize;     // apparent equatorial diameter, arcseconds
  long double PhaseAngle;      // phase angle by the cosine rule, [0, 180]
  long double Magnitude;       // visual magnitude
  std::int32_t Omega2Rounded;  // omega2 rounded to whole degrees, 0 to 360
  long double DistanceRounded;     // Delta rounded to two decimals, AU
  long double AngularSizeRounded;  // AngularSize rounded to one decimal, arcseconds
  long double MagnitudeRounded;    // Magnitude rounded to one decimal
};

// d: days from JD 2451545.0 (J2000.0) on the dynamical time scale.
JupiterGeometry ComputeJupiterGeometry(long double d) noexcept;

// omega2 (degrees) rounded half up to whole degrees: 359.5 and above give 360.
std::int32_t RoundOmega2(long double omega2) noexcept;

// Delta (AU) rounded half up to two decimals.
long double RoundDistance(long double delta) noexcept;

}  // namespace jovilabe
