// The moons' position errors as measured against JUP365 and extended beyond its years, and
// the error bars they give an event.
#include "events/uncertainty.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace jovilabe::events {
namespace {

TEST(PositionUncertainty, FollowsTheMeasuredDecades) {
  for (int moon = 0; moon < 4; ++moon) {
    const auto& rows = MeasuredSigmaKm.at(static_cast<std::size_t>(moon));
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const double middle = FirstMeasuredDecade + 5.0 + (10.0 * static_cast<double>(i));
      const PositionSigma s = PositionUncertainty(moon, middle);
      // The measured along-track error, with the acceleration drift added in quadrature
      // outside the theory's fitted years (1891-2003), where it alone grows; inside them the
      // drift is nothing and the measured figure stands as it is.
      const double drift = AccelerationDriftKm(moon, middle);
      if (middle > 1891.0 && middle < 2003.0) {
        EXPECT_EQ(drift, 0.0) << moon << " " << middle;
        EXPECT_NEAR(s.alongKm, rows[i].alongKm, 1e-9) << moon << " " << middle;
      }
      EXPECT_NEAR(s.alongKm, std::hypot(rows[i].alongKm, drift), 1e-9) << moon << " " << middle;
      EXPECT_NEAR(s.acrossKm, rows[i].acrossKm, 1e-9) << moon << " " << middle;
      if (i + 1 < rows.size()) {
        const PositionSigma half = PositionUncertainty(moon, middle + 5.0);
        EXPECT_NEAR(half.acrossKm, 0.5 * (rows[i].acrossKm + rows[i + 1].acrossKm), 1e-9);
      }
    }
  }
}

TEST(PositionUncertainty, GrowsBeyondTheMeasuredYears) {
  for (int moon = 0; moon < 4; ++moon) {
    const std::string name = "moon " + std::to_string(moon + 1);
    double previous = PositionUncertainty(moon, 2065.0).alongKm;
    for (const double year : {2100.0, 2200.0, 2500.0, 2762.0}) {
      const double along = PositionUncertainty(moon, year).alongKm;
      EXPECT_GT(along, previous) << name << " " << year;
      previous = along;
    }
    previous = PositionUncertainty(moon, 1935.0).alongKm;
    for (const double year : {1800.0, 1500.0, 1130.0}) {
      const double along = PositionUncertainty(moon, year).alongKm;
      EXPECT_GT(along, previous) << name << " " << year;
      previous = along;
    }
    // The across-track part holds, a decade on, the largest of the last three decades.
    const auto& rows = MeasuredSigmaKm.at(static_cast<std::size_t>(moon));
    EXPECT_NEAR(PositionUncertainty(moon, 2500.0).acrossKm,
                std::fmax(rows[13].acrossKm, std::fmax(rows[12].acrossKm, rows[11].acrossKm)),
                1e-9);
    EXPECT_NEAR(PositionUncertainty(moon, 2500.0).acrossKm,
                PositionUncertainty(moon, 2075.0).acrossKm, 1e-9);
    // ... and meets the table at the end of it.
    EXPECT_NEAR(PositionUncertainty(moon, 2065.0 + 1e-9).acrossKm, rows[13].acrossKm, 1e-6);
    EXPECT_NEAR(PositionUncertainty(moon, 1935.0 - 1e-9).acrossKm, rows[0].acrossKm, 1e-6);
  }
  // Io's drift of 4 km a year goes on: 35 decades past the 2060s, some 1500 km more.
  EXPECT_GT(PositionUncertainty(0, 2415.0).alongKm, 288.5 + 1200.0);
  // NaN lands on the earliest years' error rather than on nothing.
  EXPECT_TRUE(std::isfinite(PositionUncertainty(0, std::nan("")).acrossKm));
}

TEST(PositionUncertainty, AccelerationDriftIsQuadraticOutsideTheFit) {
  for (int moon = 0; moon < 4; ++moon) {
    EXPECT_EQ(AccelerationDriftKm(moon, 1891.0), 0.0);
    EXPECT_EQ(AccelerationDriftKm(moon, 1950.0), 0.0);
    EXPECT_EQ(AccelerationDriftKm(moon, 2003.0), 0.0);
    // Twice as far, four times the drift, on either side.
    const double d1 = AccelerationDriftKm(moon, 2003.0 + 50.0);
    EXPECT_NEAR(AccelerationDriftKm(moon, 2003.0 + 100.0), 4.0 * d1, 1e-9);
    EXPECT_NEAR(AccelerationDriftKm(moon, 1891.0 - 50.0), d1, 1e-9);
  }
  // The published shifts over 1891-2007's 116 years, Ganymede's the largest.
  EXPECT_NEAR(AccelerationDriftKm(0, 2003.0 + 116.0), 55.0, 1e-9);
  EXPECT_NEAR(AccelerationDriftKm(1, 2003.0 + 116.0), 125.0, 1e-9);
  EXPECT_NEAR(AccelerationDriftKm(2, 2003.0 + 116.0), 365.0, 1e-9);
}

// Hand-built contacts in 2016 (tt 5844 days from J2000) of Callisto, whose errors there are
// taken from the table: central, oblique, grazing, too shallow to be sure, and degenerate.
struct BarCase {
  const char* name;
  double speed;      // km/min across the limb
  double skySpeed;   // km/min across the line of sight
  double curvature;  // km/min^2
  double depth;      // km
};

class EventBar : public testing::TestWithParam<BarCase> {};

TEST_P(EventBar, FromTheErrorAlongTheLimbsNormal) {
  const BarCase& c = GetParam();
  const FoundEvent event{4,         EventKind::TransitStart, 5844.0, c.speed, c.curvature, c.depth,
                         c.skySpeed};
  const PositionSigma sigma = PositionUncertainty(3, 2000.0 + (5844.0 / 365.25));
  const double cosine = c.skySpeed > 0 ? c.speed / c.skySpeed : 1.0;
  const double sine = std::sqrt(1.0 - (cosine * cosine));
  const double error = BarSigmas * std::hypot(sigma.alongKm * cosine, sigma.acrossKm * sine);
  const double bar = UncertaintyMinutes(event, MoonTheory::L12);
  ASSERT_TRUE(std::isfinite(bar));
  if (c.speed == 0 && c.curvature == 0) {
    EXPECT_EQ(bar, 0.0);
    return;
  }
  double expected = std::min(error / c.speed, std::sqrt(2.0 * error / c.curvature));
  if (c.depth < BarSigmas * sigma.acrossKm) {
    expected = std::max(expected, std::sqrt(2.0 * c.depth / c.curvature));
  }
  EXPECT_NEAR(bar, expected, 1e-9 * expected);
  // However it is reached, a contact is no surer than the along-track error alone makes it.
  EXPECT_GE(bar, BarSigmas * sigma.alongKm / c.skySpeed * (1.0 - 1e-12));
}

INSTANTIATE_TEST_SUITE_P(Callisto2016, EventBar,
                         testing::Values(BarCase{"Central", 480.0, 480.0, 0.01, 71'000.0},
                                         BarCase{"Oblique", 240.0, 480.0, 0.5, 20'000.0},
                                         BarCase{"Grazing", 30.0, 480.0, 3.0, 170.0},
                                         BarCase{"TooShallowToBeSure", 10.0, 480.0, 3.0, 20.0},
                                         BarCase{"Degenerate", 0.0, 0.0, 0.0, 0.0}),
                         [](const testing::TestParamInfo<BarCase>& row) {
                           return std::string(row.param.name);
                         });

TEST(EventBar, WidensWithTheYearsFromTheFit) {
  const auto bar = [](double year) {
    const FoundEvent event{
        1, EventKind::EclipseDisappear, (year - 2000.0) * 365.25, 1000.0, 0.01, 60'000.0, 1000.0};
    return UncertaintyMinutes(event, MoonTheory::L12);
  };
  EXPECT_LT(bar(1995.0), bar(2060.0));
  EXPECT_LT(bar(2060.0), bar(2200.0));
  EXPECT_LT(bar(2200.0), bar(2700.0));
  EXPECT_LT(bar(1900.0), bar(1500.0));
}

}  // namespace
}  // namespace jovilabe::events
