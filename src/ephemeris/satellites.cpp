#include "ephemeris/satellites.hpp"

#include <cstddef>

#include "ephemeris/angles.hpp"
#include "ephemeris/sin_cos.hpp"

namespace jovilabe {

namespace {

// Angle at t = 0 (degrees) and mean daily motion (degrees per day) of each satellite.
constexpr std::array<long double, 4> C0 = {163.8069L, 358.414L, 5.7176L, 224.8092L};
constexpr std::array<long double, 4> C1 = {203.4058646L, 101.2916335L, 50.234518L, 21.48798L};

}  // namespace

SatelliteArguments ComputeSatelliteArguments(long double d,
                                             const JupiterGeometry& geometry) noexcept {
  SatelliteArguments a{};
  // Angles at the moment the light left the satellites.
  a.t = d - geometry.Delta / 173.0L;
  for (std::size_t i = 0; i < 4; ++i) {
    a.uPrime[i] = NormalizeDeg(C1[i] * a.t + C0[i] + geometry.psi - geometry.B);
  }
  a.G = NormalizeDeg(331.18L + 50.310482L * a.t);
  a.H = NormalizeDeg(87.45L + 21.569231L * a.t);
  return a;
}

SatelliteSet ComputeSatellites(long double d, const JupiterGeometry& geometry) noexcept {
  SatelliteSet s{};
  const SatelliteArguments a = ComputeSatelliteArguments(d, geometry);
  const std::array<long double, 4>& uPrime = a.uPrime;
  const SinCos psi = SinCosDeg(geometry.psi);

  // Periodic terms: each uses the uncorrected angles, so Io's term takes Europa's u' and not
  // its corrected u.
  const SinCos io = SinCosRad(2.0L * (uPrime[0] - uPrime[1]) / DegPerRad);
  const SinCos europa = SinCosRad(2.0L * (uPrime[1] - uPrime[2]) / DegPerRad);
  const SinCos ganymede = SinCosDeg(a.G);
  const SinCos callisto = SinCosDeg(a.H);
  const std::array<long double, 4> correction = {0.473L * io.sin, 1.065L * europa.sin,
                                                 0.165L * ganymede.sin, 0.843L * callisto.sin};
  s.r = {5.9057L - 0.0244L * io.cos, 9.3966L - 0.0882L * europa.cos,
         14.9883L - 0.0216L * ganymede.cos, 26.3627L - 0.1939L * callisto.cos};

  for (std::size_t i = 0; i < 4; ++i) {
    // Corrected angle in radians, left unreduced: it may lie slightly outside [0, 2 pi).
    s.u[i] = (uPrime[i] + correction[i]) / DegPerRad;
    const SinCos u = SinCosRad(s.u[i]);
    s.X[i] = s.r[i] * u.sin;
    s.Y[i] = -(s.r[i] * u.cos * geometry.sinDE) * FlatteningFactor;
    // The shadow offset depends on the distance only, not on the angle.
    s.EX[i] = -(s.r[i] * psi.sin);
    s.EY[i] = s.r[i] * psi.cos * geometry.sinDEminusDS * FlatteningFactor;
    s.SX[i] = s.X[i] + s.EX[i];
    s.SY[i] = s.Y[i] + s.EY[i];
  }
  return s;
}

}  // namespace jovilabe
