/*
 * Checks the layer numbers that ComputeLayers gives to four satellites and their shadows. One
 * group of tests runs the whole chain from a day number through ComputeJupiterGeometry and
 * ComputeSatellites, and confirms the deciding angles and distances before the layers. The other
 * fills a SatelliteSet by hand, so that a single value can sit exactly on a limit or one step
 * beside it. In both, layer 1 stands for a satellite that is hidden or a shadow that is not on the
 * disk.
 */
#include "ephemeris/layers.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ephemeris/jupiter_geometry.hpp"
#include "ephemeris/satellites.hpp"
#include "shown_value.hpp"
#include "worked_moments.hpp"

namespace jovilabe {
namespace {

using Layers = std::array<std::int32_t, 4>;

// Indexed by satellite, starting at 0. Numbers rise with the index on the near side and fall on
// the far side, so satellite 2 is 13 when near and 7 when far.
constexpr Layers NearSide = {12, 13, 14, 15};
constexpr Layers FarSide = {9, 7, 5, 3};
// Equal to NearSide, so a shadow on the disk has the same number as its own satellite, as in the
// row where Io and its shadow are both 12.
constexpr Layers ShadowOnDisk = {12, 13, 14, 15};

// The values that decide a layer, as shown for a moment.
enum class Quantity { U, EclipseDistance, OccultationDistance, ShadowDistance };

struct Deciding {
  std::size_t satellite;  // 1 to 4
  Quantity quantity;
  std::string shown;
};

// Recomputes the deciding value from the satellite set, independently of ComputeLayers. The
// eclipse distance runs from (X, Y) to (EX, EY); the other two are measured from the origin. All
// distances are compared with a limit of 1.
long double Measure(const SatelliteSet& s, std::size_t i, Quantity q) {
  switch (q) {
    case Quantity::U:
      return s.u[i];
    case Quantity::EclipseDistance:
      return std::sqrt((s.X[i] - s.EX[i]) * (s.X[i] - s.EX[i]) +
                       (s.Y[i] - s.EY[i]) * (s.Y[i] - s.EY[i]));
    case Quantity::OccultationDistance:
      return std::sqrt(s.X[i] * s.X[i] + s.Y[i] * s.Y[i]);
    case Quantity::ShadowDistance:
      return std::sqrt(s.SX[i] * s.SX[i] + s.SY[i] * s.SY[i]);
  }
  // Reached only if q holds none of the four enumerators. Leaving out a default case lets
  // compilers warn when a new enumerator is not handled.
  return std::numeric_limits<long double>::quiet_NaN();
}

struct Moment {
  const char* name;
  long double d;
  // Only the values that settle the outcome are listed. In the first row u = 2.933186 lies in both
  // the eclipse and the occultation window, but the distances 0.186551 and 1.246106 show that the
  // eclipse alone hides Io.
  std::vector<Deciding> deciding;
  Layers satLayers;
  Layers shadowLayers;
};

constexpr Quantity U = Quantity::U;
// Short names for the table. DE and DS are distances here and have nothing to do with the
// JupiterGeometry fields of the same names.
constexpr Quantity DE = Quantity::EclipseDistance;
constexpr Quantity DO = Quantity::OccultationDistance;
constexpr Quantity DS = Quantity::ShadowDistance;

// Moments with their deciding values and layers, each computed from d through the geometry and
// the satellites.
const Moment Moments[] = {
    {"IoEclipsedBesideTheDisk",
     WorkedMoment1(),
     {{1, U, "2.933186"}, {1, DE, "0.186551"}, {1, DO, "1.246106"}},
     {1, 13, 5, 3},
     {1, 1, 1, 1}},
    {"IoBeyondJupiterItsShadowPointInside",
     3832.0L,
     {{1, U, "3.480541"}, {1, DS, "0.810344"}},
     {9, 13, 5, 3},
     {1, 1, 1, 1}},
    {"IoShadowOnTheDisk",
     3832.7L,
     {{1, U, "5.981599"}, {1, DS, "0.580035"}},
     {12, 7, 14, 3},
     {12, 1, 1, 1}},
    {"IoOccultedNotEclipsed",
     3833.67L,
     {{1, U, "3.126423"}, {1, DO, "0.261127"}, {1, DE, "1.126992"}},
     {1, 7, 14, 3},
     {1, 1, 1, 1}},
    {"CallistoEclipsedFarFromTheDisk",
     3834.36L,
     {{4, U, "2.917662"},
      {4, DE, "0.963057"},
      {4, DO, "5.907957"},
      {3, U, "0.206542"},
      {3, DE, "0.748174"}},
     {12, 13, 14, 1},
     {1, 1, 1, 1}},
    {"EuropaShadowOnTheDisk",
     3834.85L,
     {{2, U, "5.991212"}, {2, DS, "0.852098"}},
     {12, 13, 14, 3},
     {1, 13, 1, 1}},
    {"EuropaAngleBelowZero",
     3835.01L,
     {{2, U, "-0.009638"}, {2, DO, "0.402208"}, {2, DS, "1.839219"}},
     {9, 13, 14, 3},
     {1, 1, 1, 1}},
    {"CallistoShadowOnTheDisk",
     3842.74L,
     {{4, U, "6.069142"}, {4, DS, "0.936988"}},
     {9, 13, 14, 15},
     {1, 1, 1, 15}},
    {"TwoShadowsOnTheDisk",
     3876.94L,
     {{1, U, "6.032245"}, {1, DS, "0.688814"}, {3, U, "6.186955"}, {3, DS, "0.810477"}},
     {12, 13, 14, 15},
     {12, 1, 14, 1}},
};

class LayerMomentTest : public testing::TestWithParam<Moment> {};

TEST_P(LayerMomentTest, GivesTheLayersOfTheMoment) {
  const Moment& m = GetParam();
  const SatelliteSet s = ComputeSatellites(m.d, ComputeJupiterGeometry(m.d));
  for (const Deciding& v : m.deciding) {
    // The table counts satellites from 1 and the arrays from 0. A mismatch here points to the
    // positions rather than to the layer rules, and the test still goes on to compare the layers.
    EXPECT_TRUE(MatchesShown(Measure(s, v.satellite - 1, v.quantity), v.shown))
        << "satellite " << v.satellite << " quantity " << static_cast<int>(v.quantity);
  }
  const LayerSet layers = ComputeLayers(s);
  EXPECT_EQ(layers.SatLayer, m.satLayers);
  EXPECT_EQ(layers.ShadowLayer, m.shadowLayers);
}

INSTANTIATE_TEST_SUITE_P(WorkedMoments, LayerMomentTest, testing::ValuesIn(Moments),
                         [](const testing::TestParamInfo<Moment>& row) {
                           return std::string(row.param.name);
                         });

// A satellite placed by hand: its angle, its position, its shadow offset and its shadow.
struct Placement {
  // Rows fill these by position, so changing the order would silently change the meaning of every
  // placement.
  long double u, X, Y, EX, EY, SX, SY;
};

// Expected outcome for the placed satellite. Hidden covers eclipse and occultation alike, since
// both give layer 1. Sat::Far is unrelated to the distance constant Far further down.
enum class Sat { Near, Far, Hidden };

struct ThresholdCase {
  const char* name;
  Placement placement;
  Sat satellite;
  bool shadowOnDisk;
};

// Far from the disk and from the shadow, at an angle between the windows.
constexpr Placement Neutral = {1.3L, 50.0L, 50.0L, -50.0L, -50.0L, 50.0L, 50.0L};

// Puts p at one index and Neutral at the other three. Neutral has u = 1.3, above the 1.04 shadow
// limit and below the 1.571 far-side limit, and its distances are all well over 1, so it yields
// the near-side layer and no shadow.
SatelliteSet WithSatellite(std::size_t index, const Placement& p) {
  SatelliteSet s{};
  for (std::size_t i = 0; i < 4; ++i) {
    const Placement& q = i == index ? p : Neutral;
    s.u[i] = q.u;
    // The same for all four and not part of Placement, so no threshold row can vary it.
    s.r[i] = 10.0L;
    s.X[i] = q.X;
    s.Y[i] = q.Y;
    s.EX[i] = q.EX;
    s.EY[i] = q.EY;
    s.SX[i] = q.SX;
    s.SY[i] = q.SY;
  }
  return s;
}

// Gives the next representable long double, the smallest step that can cross a strict limit. With
// a row at the limit and one beside it, a limit stored in lower precision would normally fail one
// of the two.
long double Above(long double x) {
  return std::nextafter(x, 10.0L);
}
// Moves towards -10, so it lowers negative values as well. For the point at -1.0 the row therefore
// uses Above, which brings it nearer to the centre.
long double Below(long double x) {
  return std::nextafter(x, -10.0L);
}

// Positions that meet one distance test only (distance 0.5 from the point it is measured to).
constexpr long double Far = 50.0L;
// The satellite is 0.5 from the offset point but 3 from the centre, so it can be eclipsed and
// never occulted.
Placement InEclipseCircle(long double u) {
  return {u, 3.0L, 0.0L, 2.5L, 0.0L, Far, Far};
}
Placement OnTheDisk(long double u) {
  return {u, 0.5L, 0.0L, Far, Far, Far, Far};
}
// The satellite itself is far away; only its shadow point, 0.5 from the centre, can pass a
// distance test.
Placement ShadowInside(long double u) {
  return {u, Far, Far, -Far, -Far, 0.0L, 0.5L};
}

// Each limit has rows on it and next to it. At u = 1.58 the eclipse row is Far, since 1.58 exceeds
// 1.571, and one step higher it turns Hidden. The Euclidean row has offsets 0.8 and 0.7, each
// below 1, but a distance of about 1.06, so it stays Far. Shadow rows at -0.009638 and 6.29 show
// that u need not be reduced to one turn.
const ThresholdCase Thresholds[] = {
    // Far side: strictly between 1.571 and 4.712.
    {"FarSideAt1571", {1.571L, Far, Far, -Far, -Far, Far, Far}, Sat::Near, false},
    {"FarSideAbove1571", {Above(1.571L), Far, Far, -Far, -Far, Far, Far}, Sat::Far, false},
    // Between pi/2 and 1.571, and between 4.712 and 3 pi/2: still the near side.
    {"FarSideAbovePiOver2", {1.5708L, Far, Far, -Far, -Far, Far, Far}, Sat::Near, false},
    {"FarSideBelow3PiOver2", {4.7123L, Far, Far, -Far, -Far, Far, Far}, Sat::Near, false},
    {"FarSideAt4712", {4.712L, Far, Far, -Far, -Far, Far, Far}, Sat::Near, false},
    {"FarSideBelow4712", {Below(4.712L), Far, Far, -Far, -Far, Far, Far}, Sat::Far, false},
    // Eclipse: strictly between 1.58 and 4.71, distance to the offset below 1.
    {"EclipseAt158", InEclipseCircle(1.58L), Sat::Far, false},
    {"EclipseAbove158", InEclipseCircle(Above(1.58L)), Sat::Hidden, false},
    {"EclipseBelow158", InEclipseCircle(Below(1.58L)), Sat::Far, false},
    {"EclipseAt471", InEclipseCircle(4.71L), Sat::Far, false},
    {"EclipseBelow471", InEclipseCircle(Below(4.71L)), Sat::Hidden, false},
    {"EclipseDistanceExactly1", {3.0L, 3.5L, 0.0L, 2.5L, 0.0L, Far, Far}, Sat::Far, false},
    {"EclipseDistanceBelow1", {3.0L, Below(3.5L), 0.0L, 2.5L, 0.0L, Far, Far}, Sat::Hidden, false},
    {"EclipseUsesTheEuclideanDistance", {3.0L, 3.3L, 0.7L, 2.5L, 0.0L, Far, Far}, Sat::Far, false},
    {"EclipseOnTheNearSide", InEclipseCircle(0.5L), Sat::Near, false},
    // Occultation: strictly between 2.79 and 3.49, distance to the centre below 1.
    {"OccultationAt279", OnTheDisk(2.79L), Sat::Far, false},
    {"OccultationAbove279", OnTheDisk(Above(2.79L)), Sat::Hidden, false},
    {"OccultationAt349", OnTheDisk(3.49L), Sat::Far, false},
    {"OccultationBelow349", OnTheDisk(Below(3.49L)), Sat::Hidden, false},
    {"OccultationDistanceExactly1", {3.0L, 0.0L, 1.0L, Far, Far, Far, Far}, Sat::Far, false},
    {"OccultationDistanceBelow1",
     {3.0L, 0.0L, Below(1.0L), Far, Far, Far, Far},
     Sat::Hidden,
     false},
    {"OccultationOnTheNearSide", OnTheDisk(0.1L), Sat::Near, false},
    // Shadow on the disk: above 5.23 or below 1.04, shadow within the unit circle.
    {"ShadowAt523", ShadowInside(5.23L), Sat::Near, false},
    {"ShadowAbove523", ShadowInside(Above(5.23L)), Sat::Near, true},
    {"ShadowAt104", ShadowInside(1.04L), Sat::Near, false},
    {"ShadowBelow104", ShadowInside(Below(1.04L)), Sat::Near, true},
    {"ShadowAngleBelowZero", ShadowInside(-0.009638L), Sat::Near, true},
    {"ShadowAngleAtTwoPi", ShadowInside(6.283185307179586477L), Sat::Near, true},
    {"ShadowAngleAboveTwoPi", ShadowInside(6.29L), Sat::Near, true},
    {"ShadowDistanceExactly1", {0.5L, Far, Far, -Far, -Far, -1.0L, 0.0L}, Sat::Near, false},
    {"ShadowDistanceBelow1", {0.5L, Far, Far, -Far, -Far, Above(-1.0L), 0.0L}, Sat::Near, true},
    {"ShadowOfASatelliteBeyondJupiter", ShadowInside(3.0L), Sat::Far, false},
    {"ShadowBetweenTheWindows", ShadowInside(1.3L), Sat::Near, false},
    // Eclipse and occultation both hold; the shadow point is inside too, but the satellite is
    // beyond Jupiter, so the shadow stays off the disk.
    {"EclipsedAndOcculted", {3.0L, 0.5L, 0.0L, 0.0L, 0.0L, 0.0L, 0.0L}, Sat::Hidden, false},
};

class LayerThresholdTest : public testing::TestWithParam<ThresholdCase> {};

TEST_P(LayerThresholdTest, EveryComparisonIsStrict) {
  const ThresholdCase& c = GetParam();
  // Every row is tried at all four positions, which catches a wrong index or a limit that differs
  // for one satellite.
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(testing::Message() << "placed as satellite " << i + 1);
    const LayerSet layers = ComputeLayers(WithSatellite(i, c.placement));
    for (std::size_t j = 0; j < 4; ++j) {
      // Expected values for a Neutral satellite; the three not placed must keep them, so one
      // satellite cannot affect another.
      std::int32_t sat = NearSide[j];
      std::int32_t shadow = 1;
      if (j == i) {
        // For a row expecting Far, placement as satellite 2 gives FarSide[1] = 7; for Hidden it
        // gives 1 whichever satellite it is.
        sat = c.satellite == Sat::Near ? NearSide[j] : c.satellite == Sat::Far ? FarSide[j] : 1;
        shadow = c.shadowOnDisk ? ShadowOnDisk[j] : 1;
      }
      EXPECT_EQ(layers.SatLayer[j], sat) << "SatLayer" << j + 1;
      EXPECT_EQ(layers.ShadowLayer[j], shadow) << "ShadowLayer" << j + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(HandBuiltSets, LayerThresholdTest, testing::ValuesIn(Thresholds),
                         [](const testing::TestParamInfo<ThresholdCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace jovilabe
