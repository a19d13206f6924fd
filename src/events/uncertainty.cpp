#include "events/uncertainty.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "events/jup365_correction.hpp"

namespace jovilabe::events {

// Measured by the tests' comparison with JUP365 (series_test.cpp): km along, km across.
const std::array<std::array<PositionSigma, 14>, 4> MeasuredSigmaKm{{
    // Io: the along-track error is a steady drift of 4 km a year, least in the 1990s.
    {{{255.4, 33.9},
      {219.9, 38.8},
      {179.5, 31.3},
      {135.0, 31.2},
      {92.8, 38.1},
      {54.3, 31.8},
      {23.1, 29.9},
      {42.3, 35.2},
      {81.6, 30.7},
      {123.8, 28.2},
      {163.7, 32.0},
      {206.4, 30.6},
      {249.7, 29.2},
      {288.5, 33.6}}},
    // Europa
    {{{163.2, 58.2},
      {136.8, 31.5},
      {125.6, 53.3},
      {113.5, 51.2},
      {96.8, 35.4},
      {77.1, 65.9},
      {62.2, 51.6},
      {55.8, 40.5},
      {47.1, 81.9},
      {49.3, 59.3},
      {60.0, 44.6},
      {65.7, 96.8},
      {83.1, 70.2},
      {91.1, 43.2}}},
    // Ganymede
    {{{48.5, 74.6},
      {53.1, 71.1},
      {65.1, 42.3},
      {76.7, 29.5},
      {84.0, 30.9},
      {95.5, 54.3},
      {111.9, 81.3},
      {119.1, 90.6},
      {127.8, 126.1},
      {148.6, 123.6},
      {150.6, 139.1},
      {141.2, 138.6},
      {146.4, 117.1},
      {175.8, 125.3}}},
    // Callisto
    {{{98.1, 81.1},
      {84.0, 68.2},
      {89.4, 89.4},
      {137.4, 49.3},
      {129.7, 79.3},
      {102.8, 47.5},
      {129.3, 52.7},
      {149.8, 44.5},
      {141.1, 28.7},
      {130.1, 35.4},
      {195.8, 54.4},
      {189.4, 49.0},
      {162.9, 87.2},
      {180.3, 80.4}}},
}};

// Measured by the tests too (series_test.cpp).
const std::array<double, 4> PositionSigmaKm{100.0, 87.0, 175.0, 140.0};

// A bar of 1.645 sigma each side holds 90% of normally distributed errors.
const double BarSigmas = 1.645;

namespace {

constexpr double DecadeMiddle(std::size_t i) noexcept {
  return FirstMeasuredDecade + 5.0 + (10.0 * static_cast<double>(i));
}

// The least-squares slope of the along-track rms over four decades from `first`, km per year,
// and never negative: the error is not taken to shrink beyond the measured years.
double AlongSlope(const std::array<PositionSigma, 14>& rows, std::size_t first) noexcept {
  double sx = 0;
  double sy = 0;
  double sxx = 0;
  double sxy = 0;
  for (std::size_t i = first; i < first + 4; ++i) {
    const double x = DecadeMiddle(i);
    const double y = rows.at(i).alongKm;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  return ((4.0 * sxy) - (sx * sy)) / ((4.0 * sxx) - (sx * sx));
}

}  // namespace

double AccelerationDriftKm(int moon, double year) noexcept {
  constexpr std::array<double, 4> ShiftKm{55.0, 125.0, 365.0, 125.0};
  constexpr double ShiftYears = 2007.0 - 1891.0;
  const double beyond = std::fmax(0.0, std::fmax(FitFirstYear - year, year - FitLastYear));
  const double x = beyond / ShiftYears;
  return ShiftKm.at(static_cast<std::size_t>(moon)) * x * x;
}

PositionSigma PositionUncertainty(int moon, double year) noexcept {
  const auto& rows = MeasuredSigmaKm.at(static_cast<std::size_t>(moon));
  constexpr std::size_t Last = 13;
  // Beyond the measured years the across-track part moves, over a decade, from the last
  // decade's value to the largest of the last three: the decades scatter by tens of km.
  const auto across = [&](std::size_t end, std::size_t a, std::size_t b, double beyond) {
    const double largest =
        std::fmax(rows.at(end).acrossKm, std::fmax(rows.at(a).acrossKm, rows.at(b).acrossKm));
    return rows.at(end).acrossKm +
           ((largest - rows.at(end).acrossKm) * std::fmin(1.0, beyond / 10.0));
  };
  PositionSigma s{};
  if (!(year > DecadeMiddle(0))) {  // NaN too
    const double beyond = std::isnan(year) ? 10.0 : DecadeMiddle(0) - year;
    s.alongKm = rows[0].alongKm + (std::fmax(0.0, -AlongSlope(rows, 0)) * beyond);
    s.acrossKm = across(0, 1, 2, beyond);
  } else if (year >= DecadeMiddle(Last)) {
    const double beyond = year - DecadeMiddle(Last);
    s.alongKm = rows[Last].alongKm + (std::fmax(0.0, AlongSlope(rows, Last - 3)) * beyond);
    s.acrossKm = across(Last, Last - 1, Last - 2, beyond);
  } else {
    const double x = (year - DecadeMiddle(0)) / 10.0;
    const auto i = std::min<std::size_t>(static_cast<std::size_t>(x), Last - 1);
    const double f = x - static_cast<double>(i);
    s.alongKm = ((1.0 - f) * rows.at(i).alongKm) + (f * rows.at(i + 1).alongKm);
    s.acrossKm = ((1.0 - f) * rows.at(i).acrossKm) + (f * rows.at(i + 1).acrossKm);
  }
  s.alongKm = std::hypot(s.alongKm, AccelerationDriftKm(moon, year));
  return s;
}

PositionSigma PositionUncertainty(int moon, double year, MoonTheory theory) noexcept {
  const PositionSigma alone = PositionUncertainty(moon, year);
  if (theory == MoonTheory::L12) {
    return alone;
  }
  const auto& rows = jup365::SigmaKm.at(static_cast<std::size_t>(moon));
  const double last = static_cast<double>(rows.size() - 1);
  // The decade's middles, the table held beyond the first and the last (NaN on the first).
  const double x = std::fmax(
      0.0, std::fmin(last, (year - static_cast<double>(jup365::FirstDecade) - 5.0) / 10.0));
  const auto i = std::min(static_cast<std::size_t>(x), rows.size() - 2);
  const double f = x - static_cast<double>(i);
  const PositionSigma corrected{((1.0 - f) * rows.at(i)[0]) + (f * rows.at(i + 1)[0]),
                                ((1.0 - f) * rows.at(i)[1]) + (f * rows.at(i + 1)[1])};
  const double w = Jup365Weight((year - 2000.0) * 365.25);
  return {(w * corrected.alongKm) + ((1.0 - w) * alone.alongKm),
          (w * corrected.acrossKm) + ((1.0 - w) * alone.acrossKm)};
}

double UncertaintyMinutes(const FoundEvent& event, MoonTheory theory) noexcept {
  const PositionSigma sigma = PositionUncertainty(event.moon - 1, YearOfTt(event.tt), theory);
  // The angle between the path and the limb's normal: cos = the crossing's speed over the
  // speed across the line of sight (held to [0, 1] against rounding).
  const double cosine = event.skySpeedKmPerMin > 0
                            ? std::fmin(1.0, std::abs(event.speedKmPerMin) / event.skySpeedKmPerMin)
                            : 1.0;
  const double sine = std::sqrt(std::fmax(0.0, 1.0 - (cosine * cosine)));
  const double error = BarSigmas * std::hypot(sigma.alongKm * cosine, sigma.acrossKm * sine);
  const double linear = event.speedKmPerMin > 0 ? error / event.speedKmPerMin
                                                : std::numeric_limits<double>::infinity();
  // A grazing passage turns through the limb: a shift of the moon's track by `error` moves
  // its contacts by up to sqrt(2 error / curvature), however slow the crossing.
  const double graze = event.curvatureKmPerMin2 > 0
                           ? std::sqrt(2.0 * error / event.curvatureKmPerMin2)
                           : std::numeric_limits<double>::infinity();
  double bar = std::min(linear, graze);
  // A passage whose depth inside the limb is within the across-track error may not happen at
  // all: its contacts are then as unsure as the half of its length.
  const double acrossError = BarSigmas * sigma.acrossKm;
  if (event.curvatureKmPerMin2 > 0 && event.depthKm < acrossError) {
    bar = std::max(bar, std::sqrt(2.0 * event.depthKm / event.curvatureKmPerMin2));
  }
  return std::isfinite(bar) ? bar : 0.0;
}

}  // namespace jovilabe::events
