#include "ephemeris/jupiter_geometry.hpp"

#include <cmath>

#include "ephemeris/angles.hpp"
#include "ephemeris/sin_cos.hpp"

namespace jovilabe {

std::int32_t RoundOmega2(long double omega2) noexcept {
  return Floor(omega2 + 0.5L);
}

long double RoundDistance(long double delta) noexcept {
  return static_cast<long double>(Floor((delta + 0.005L) * 100.0L)) / 100.0L;
}

JupiterGeometry ComputeJupiterGeometry(long double d) noexcept {
  JupiterGeometry g{};

  // Mean arguments; S perturbs Jupiter's mean anomaly, longitude and lambda alike.
  g.V = NormalizeDeg(172.74L + 0.00111588L * d);
  const long double S = 0.329L * SinDeg(g.V);
  g.M = NormalizeDeg(357.529L + 0.9856003L * d);
  g.N = NormalizeDeg(20.02L + 0.0830853L * d + S);
  g.J = NormalizeDeg(66.115L + 0.9025179L * d - S);

  // Equations of the centre and the heliocentric distances.
  const SinCos m = SinCosDeg(g.M);
  const SinCos m2 = SinCosRad(2.0L * (g.M / DegPerRad));
  const SinCos n = SinCosDeg(g.N);
  const SinCos n2 = SinCosRad(2.0L * (g.N / DegPerRad));
  g.A = 1.915L * m.sin + 0.02L * m2.sin;
  g.B = 5.555L * n.sin + 0.168L * n2.sin;
  g.K = g.J + g.A - g.B;
  g.R = 1.00014L - 0.01671L * m.cos - 0.00014L * m2.cos;
  g.r = 5.20872L - 0.25208L * n.cos - 0.00611L * n2.cos;

  // Earth-Jupiter distance and the signed phase angle.
  const SinCos k = SinCosDeg(g.K);
  g.Delta = std::sqrt(g.r * g.r + g.R * g.R - 2.0L * g.r * g.R * k.cos);
  const long double psiRad = std::asin(k.sin * (g.R / g.Delta));
  g.psi = psiRad * DegPerRad;

  // Declinations of the Sun and the Earth as seen from Jupiter.
  g.lambda = NormalizeDeg(34.35L + 0.083091L * d + S + g.B);
  g.DS = 3.12L * SinDeg(g.lambda + 42.8L);
  g.DE = g.DS - 2.22L * std::sin(psiRad) * CosDeg(g.lambda + 22.0L) -
         1.3L * ((g.r - g.Delta) / g.Delta) * SinDeg(g.lambda - 100.5L);
  g.sinDEminusDS = SinDeg(g.DE - g.DS);
  g.sinDE = SinDeg(g.DE);

  // Central meridian (System II) at the light-time-corrected moment.
  g.omega2 = NormalizeDeg(187.23L + 870.1869088L * (d - g.Delta / 173.0L) + g.psi - g.B);
  g.Omega2Rounded = RoundOmega2(g.omega2);
  g.DistanceRounded = RoundDistance(g.Delta);
  g.AngularSize = 196.94L / g.Delta;
  g.AngularSizeRounded = RoundTo1(g.AngularSize);

  // Rounding can carry the cosine a hair above 1 when K is near a whole turn; hold it in range.
  long double cosPhase = (g.r * g.r + g.Delta * g.Delta - g.R * g.R) / (2.0L * g.r * g.Delta);
  if (cosPhase > 1.0L) {
    cosPhase = 1.0L;
  } else if (cosPhase < -1.0L) {
    cosPhase = -1.0L;
  }
  g.PhaseAngle = std::acos(cosPhase) * DegPerRad;
  g.Magnitude = 5.0L * std::log10(g.r * g.Delta) - 9.4L + 0.005L * g.PhaseAngle;
  g.MagnitudeRounded = RoundTo1(g.Magnitude);
  return g;
}

}  // namespace jovilabe
