#include "events/time_conversion.hpp"

#include <erfa.h>
#include <erfam.h>

#include <chrono>
#include <cmath>
#include <initializer_list>

namespace jovilabe::events {

namespace {

struct UtcDate {
  int year;
  int month;
  int day;
  double fraction;  // of the day
};

UtcDate DateOf(double utcSeconds) noexcept {
  using namespace std::chrono;
  // Beyond a million days the answer is the polynomial's anyway; the bound keeps the
  // conversion to int defined (NaN lands on the lower bound).
  constexpr double Bound = 1e6;
  const double dayNumber =
      std::fmax(-Bound, std::fmin(Bound, std::floor(utcSeconds / ERFA_DAYSEC)));
  const year_month_day ymd{sys_days{days{static_cast<int>(dayNumber)}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          (utcSeconds / ERFA_DAYSEC) - dayNumber};
}

// The decimal year of a moment, on a mean Gregorian year.
double DecimalYear(double utcSeconds) noexcept {
  return 1970.0 + (utcSeconds / (365.2425 * ERFA_DAYSEC));
}

// eraDat's answer, or nothing where its table does not hold (before 1960, or beyond the years
// its release vouches for).
bool TaiMinusUtc(double utcSeconds, double& seconds) noexcept {
  const UtcDate d = DateOf(utcSeconds);
  return eraDat(d.year, d.month, d.day, d.fraction, &seconds) == 0;
}

// c[0] + c[1] x + c[2] x^2 + ..., by Horner's rule.
double Polynomial(double x, std::initializer_list<double> c) noexcept {
  double sum = 0;
  for (auto it = c.end(); it != c.begin();) {
    sum = (sum * x) + *--it;
  }
  return sum;
}

}  // namespace

double DeltaTPolynomialSeconds(double y) noexcept {
  // Espenak & Meeus, piecewise in the decimal year y; coefficients lowest power first.
  if (y < -500.0) {
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + (32.0 * u * u);
  }
  if (y < 500.0) {
    return Polynomial(
        y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192, 0.0090316521});
  }
  if (y < 1600.0) {
    return Polynomial((y - 1000.0) / 100.0, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                                             -0.005050998, 0.0083572073});
  }
  if (y < 1700.0) {
    return Polynomial(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
  }
  if (y < 1800.0) {
    return Polynomial(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
  }
  if (y < 1860.0) {
    return Polynomial(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                   0.0000121272, -0.0000001699, 0.000000000875});
  }
  if (y < 1900.0) {
    return Polynomial(y - 1860.0,
                      {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0});
  }
  if (y < 1920.0) {
    return Polynomial(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
  }
  if (y < 1941.0) {
    return Polynomial(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
  }
  if (y < 1961.0) {
    return Polynomial(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
  }
  if (y < 1986.0) {
    return Polynomial(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
  }
  if (y < 2005.0) {
    return Polynomial(y - 2000.0,
                      {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
  }
  if (y < 2050.0) {
    return Polynomial(y - 2000.0, {62.92, 0.32217, 0.005589});
  }
  const double u = (y - 1820.0) / 100.0;
  if (y < 2150.0) {
    return -20.0 + (32.0 * u * u) - (0.5628 * (2150.0 - y));
  }
  return -20.0 + (32.0 * u * u);
}

bool InLeapSecondTable(double utcSeconds) noexcept {
  double ignored = 0;
  return TaiMinusUtc(utcSeconds, ignored);
}

double TtMinusUtcSeconds(double utcSeconds) noexcept {
  double dat = 0;
  if (TaiMinusUtc(utcSeconds, dat)) {
    return dat + ERFA_TTMTAI;
  }
  return DeltaTPolynomialSeconds(DecimalYear(utcSeconds));
}

namespace {

// How far the polynomial has drifted from the real Earth where the table ends: its forecast,
// made in 2006, against TT - UTC on the table's last month.
double DriftAtTableEnd() noexcept {
  constexpr double Step = 30.0 * ERFA_DAYSEC;
  double last = 946'684'800.0;  // 2000-01-01, well inside the table
  while (InLeapSecondTable(last + Step)) {
    last += Step;
  }
  return std::abs(DeltaTPolynomialSeconds(DecimalYear(last)) - TtMinusUtcSeconds(last));
}

}  // namespace

double DeltaTSigmaSeconds(double utcSeconds) noexcept {
  if (InLeapSecondTable(utcSeconds)) {
    return 0.0;
  }
  const double u = (DecimalYear(utcSeconds) - 1820.0) / 100.0;
  const double sigma = 0.8 * u * u;
  if (utcSeconds < 0) {
    return sigma;
  }
  static const double drift = DriftAtTableEnd();
  return sigma + drift;
}

double TtFromUtcSeconds(double utcSeconds) noexcept {
  return ((utcSeconds + TtMinusUtcSeconds(utcSeconds)) / ERFA_DAYSEC) - UnixEpochToJ2000Days;
}

double UtcSecondsFromTt(double tt) noexcept {
  const double ttSeconds = (tt + UnixEpochToJ2000Days) * ERFA_DAYSEC;
  // TT - UTC drifts by well under a microsecond per second, so the fixed point settles in two
  // steps; inside a step of TT - UTC it settles on one side of it.
  double utc = ttSeconds - TtMinusUtcSeconds(ttSeconds);
  utc = ttSeconds - TtMinusUtcSeconds(utc);
  return ttSeconds - TtMinusUtcSeconds(utc);
}

}  // namespace jovilabe::events
