// The observer's sky: ERFA's observed place, Jupiter's and the Sun's altitudes, the night's
// plan and the Great Red Spot's transits.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/crossings.hpp"
#include "events/night_plan.hpp"
#include "events/observer_sky.hpp"
#include "events/red_spot.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

constexpr double DegPerRad = 180.0 / std::numbers::pi;
constexpr double Hour = 3600.0;

double UtcSeconds(int y, unsigned mo, unsigned d, int h = 0, int mi = 0) {
  return static_cast<double>(CivilSeconds(y, mo, d, h, mi, 0));
}

TEST(ObservedPlace, ErfasDocumentedExample) {
  // ERFA's own example of the ICRS-to-observed transformation (eraAtco13's test): a star at
  // RA 2.71, Dec 0.174 rad, seen on 2013-04-02 23:15:43.55 UTC from 2738 m at longitude
  // -0.5278 rad, latitude -1.2346 rad, through 731 hPa of air at 12.8 C. Its documented answer:
  // azimuth 0.09251774485485515 rad, zenith distance 1.407661405256499 rad. The example's
  // star also has proper motion and parallax, worth some 30 arcseconds here, which the
  // transformation used for planets leaves out.
  const ObserverSite site{-1.2345856 * DegPerRad, -0.527800806 * DegPerRad, 2738.0};
  ObservingConditions conditions;
  conditions.dut1Seconds = 0.1550675;
  conditions.poleXRad = 2.47230737e-7;
  conditions.poleYRad = 1.82640464e-6;
  conditions.pressureHpa = 731.0;
  conditions.temperatureC = 12.8;
  conditions.humidity = 0.59;
  conditions.wavelengthUm = 0.55;
  const HorizontalPlace place =
      ObservedPlace(2.71, 0.174, 2456384.5, 0.969254051, site, conditions);
  EXPECT_NEAR(place.azimuthDeg, 0.09251774485485515 * DegPerRad, 0.01);
  EXPECT_NEAR(place.altitudeDeg, 90.0 - (1.407661405256499 * DegPerRad), 0.01);
}

TEST(SiteSky, AgreesWithErfasFullTransformation) {
  // The sky's daily shortcut against eraApco13 for each moment, for Jupiter's direction.
  const ObserverSite site{37.57, 126.98, 38.0};
  const double start = UtcSeconds(2026, 12, 24);
  const SiteSky sky(site, start, start + (3 * 86400.0));
  for (double t = start; t < start + (3 * 86400.0); t += 7777.0) {
    const double tt = TtFromUtcSeconds(t);
    const Vec3 earth = sky.Track().Earth(tt).position;
    double tau = Norm(sky.Track().Jupiter(tt).position - earth) / 173.1446326846693;
    tau = Norm(sky.Track().Jupiter(tt - tau).position - earth) / 173.1446326846693;
    const Vec3 d = sky.Track().Jupiter(tt - tau).position - earth;
    const double day = std::floor(t / 86400.0);
    const HorizontalPlace full = ObservedPlace(std::atan2(d.y, d.x), std::asin(d.z / Norm(d)),
                                               2440587.5 + day, (t / 86400.0) - day, site);
    const HorizontalPlace fast = sky.Jupiter(t);
    EXPECT_NEAR(fast.altitudeDeg, full.altitudeDeg, 0.001) << t;
    EXPECT_NEAR(std::remainder(fast.azimuthDeg - full.azimuthDeg, 360.0), 0.0, 0.002) << t;
  }
}

TEST(SiteSky, SunAtNoonOnTheSolstice) {
  // At Greenwich on 2016-06-21 the Sun culminates at about 12:02 UTC, 90 - 51.4778 + 23.4376
  // degrees high (its declination at the solstice).
  const SiteSky sky({51.4778, 0.0, 0.0}, UtcSeconds(2016, 6, 21), UtcSeconds(2016, 6, 22));
  const auto altitude = [&](double t) { return sky.Sun(t).altitudeDeg; };
  const std::vector<TurningPoint> turns = FindTurningPoints(altitude, UtcSeconds(2016, 6, 21, 6),
                                                            UtcSeconds(2016, 6, 21, 18), 2 * Hour);
  ASSERT_EQ(turns.size(), 1U);
  EXPECT_TRUE(turns[0].maximum);
  EXPECT_NEAR(turns[0].value, 90.0 - 51.4778 + 23.4376, 0.02);
  EXPECT_NEAR(turns[0].utcSeconds, UtcSeconds(2016, 6, 21, 12, 1) + 50.0, 60.0);
  EXPECT_NEAR(sky.Sun(turns[0].utcSeconds).azimuthDeg, 180.0, 0.1);
}

TEST(SiteSky, JupiterAgainsHourAngleAndDeclination) {
  // Worked out by hand from Jupiter's geocentric direction: at 2000-01-01 12:00 UT Greenwich
  // mean sidereal time is 280.4606 degrees, so at latitude phi and longitude lambda
  // sin(alt) = sin(phi) sin(dec) + cos(phi) cos(dec) cos(GMST + lambda - RA). Nutation and
  // aberration, which this leaves out, move Jupiter by well under 0.02 degrees.
  const double moment = UtcSeconds(2000, 1, 1, 12);
  const double tt = TtFromUtcSeconds(moment);
  for (const ObserverSite site : {ObserverSite{0, 0, 0}, ObserverSite{48.85, 2.35, 0},
                                  ObserverSite{-33.9, 151.2, 0}, ObserverSite{64.1, -21.9, 0}}) {
    const SiteSky sky(site, moment - Hour, moment + Hour);
    const Vec3 earth = sky.Track().Earth(tt).position;
    const double tau = Norm(sky.Track().Jupiter(tt).position - earth) / 173.1446326846693;
    const Vec3 d = sky.Track().Jupiter(tt - tau).position - earth;
    const double ra = std::atan2(d.y, d.x);
    const double dec = std::asin(d.z / Norm(d));
    const double hourAngle = (280.46061837 + site.longitudeDeg) / DegPerRad - ra;
    const double phi = site.latitudeDeg / DegPerRad;
    const double expected = std::asin((std::sin(phi) * std::sin(dec)) +
                                      (std::cos(phi) * std::cos(dec) * std::cos(hourAngle))) *
                            DegPerRad;
    EXPECT_NEAR(sky.Jupiter(moment).altitudeDeg, expected, 0.02) << site.latitudeDeg;
  }
}

TEST(SiteSky, LongitudesOfPlusAndMinus180AreOneMeridian) {
  const double moment = UtcSeconds(2026, 12, 24, 4, 40);
  const SiteSky east({-17.5, 180.0, 0}, moment - Hour, moment + Hour);
  const SiteSky west({-17.5, -180.0, 0}, moment - Hour, moment + Hour);
  EXPECT_NEAR(east.Jupiter(moment).altitudeDeg, west.Jupiter(moment).altitudeDeg, 1e-9);
  EXPECT_NEAR(east.Sun(moment).azimuthDeg, west.Sun(moment).azimuthDeg, 1e-9);
}

TEST(SeeingLimits, JudgedOnTheAltitudesAsShown) {
  const SeeingLimits limits{5.0, -6.0};
  struct Case {
    double jupiter;
    double sun;
    bool observable;
  };
  const Case cases[] = {
      {5.0, -6.0, true},   {4.95, -6.0, true},  {4.94, -6.0, false},  {5.0, -5.95, true},
      {5.0, -5.94, false}, {80.0, -18.0, true}, {-1.0, -30.0, false}, {30.0, 1.0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsObservable({{c.jupiter, 0}, c.sun}, limits), c.observable)
        << c.jupiter << " " << c.sun;
  }
}

TEST(Crossings, AGrazeBetweenSamplesIsFound) {
  // A peak that rises above the level for two minutes between samples an hour apart.
  const double peak = 5000.0;
  const auto f = [&](double t) { return 1.0 - (((t - peak) / 100.0) * ((t - peak) / 100.0)); };
  const std::vector<Crossing> crossings = FindCrossings(f, 0, 20000, 0.64, Hour);
  ASSERT_EQ(crossings.size(), 2U);
  EXPECT_TRUE(crossings[0].rising);
  EXPECT_FALSE(crossings[1].rising);
  EXPECT_NEAR(crossings[0].utcSeconds, peak - 60.0, 1.0);
  EXPECT_NEAR(crossings[1].utcSeconds, peak + 60.0, 1.0);
}

NightPlan Plan(const ObserverSite& site, double now) {
  const SiteSky sky(site, now - (2 * 86400.0), now + (4 * 86400.0));
  return PlanNight(sky, now, {});
}

TEST(NightPlan, AnOrdinaryNightInSeoul) {
  // 2026-12-24, 13:40 local time: the coming night.
  const ObserverSite seoul{37.57, 126.98, 0};
  const double now = UtcSeconds(2026, 12, 24, 4, 40);
  const NightPlan plan = Plan(seoul, now);
  ASSERT_EQ(plan.darkness, NightPlan::Darkness::Night);
  ASSERT_TRUE(plan.dusk && plan.dawn);
  // Civil dusk at about 17:48 and dawn at about 07:15 local time (UTC+9).
  EXPECT_NEAR(*plan.dusk, UtcSeconds(2026, 12, 24, 8, 48), 10 * 60.0);
  EXPECT_NEAR(*plan.dawn, UtcSeconds(2026, 12, 24, 22, 15), 10 * 60.0);
  const SiteSky sky(seoul, now - 86400, now + 2 * 86400);
  // Each found to a second: the Sun moves 0.004 degrees a second.
  EXPECT_NEAR(sky.Sun(*plan.dusk).altitudeDeg, -6.0, 0.005);
  EXPECT_NEAR(sky.Sun(*plan.dawn).altitudeDeg, -6.0, 0.005);
  ASSERT_TRUE(plan.jupiterRises);
  EXPECT_NEAR(sky.Jupiter(*plan.jupiterRises).altitudeDeg, 5.0, 0.005);
  EXPECT_FALSE(plan.jupiterSets);  // still up at dawn
  EXPECT_GT(plan.jupiterHighestDeg, 60.0);
  EXPECT_EQ(plan.startUtc, *plan.dusk);
  EXPECT_EQ(plan.endUtc, *plan.dawn);

  // At 23:00 local time it is dark already: the same night, from now on.
  const double later = UtcSeconds(2026, 12, 24, 14, 0);
  const NightPlan current = Plan(seoul, later);
  ASSERT_TRUE(current.dusk && current.dawn);
  EXPECT_NEAR(*current.dusk, *plan.dusk, 1.0);
  EXPECT_NEAR(*current.dawn, *plan.dawn, 1.0);
  EXPECT_EQ(current.startUtc, later);
}

TEST(NightPlan, PolarDaysAndNights) {
  // Longyearbyen at midsummer: no night.
  const NightPlan summer = Plan({78.22, 15.65, 0}, UtcSeconds(2026, 6, 21, 12));
  EXPECT_EQ(summer.darkness, NightPlan::Darkness::NoNight);
  EXPECT_FALSE(summer.dusk);

  // ... in December 2019, dark all day, and Jupiter, at declination -23, never clears 5 degrees.
  const NightPlan low = Plan({78.22, 15.65, 0}, UtcSeconds(2019, 12, 15, 12));
  EXPECT_EQ(low.darkness, NightPlan::Darkness::AllDark);
  EXPECT_FALSE(low.jupiterRises);
  EXPECT_LT(low.jupiterHighestDeg, 5.0);

  // Near the pole in December 2026 Jupiter, at declination +15 or so, never sets below 5.
  const NightPlan high = Plan({85.0, 0.0, 0}, UtcSeconds(2026, 12, 24, 12));
  EXPECT_EQ(high.darkness, NightPlan::Darkness::AllDark);
  EXPECT_FALSE(high.jupiterRises);
  EXPECT_FALSE(high.jupiterSets);
  EXPECT_GT(high.jupiterLowestDeg, 5.0);
  EXPECT_NEAR(high.endUtc - high.startUtc, 24 * Hour, 1.0);
}

TEST(RedSpot, PublishedTransitsOfOctober2012) {
  // 72 transits a magazine published for the spot at System II longitude 184, UT to the minute.
  std::ifstream file(JOVILABE_GRS_FIXTURE);
  std::string line;
  std::getline(file, line);
  const double start = UtcSeconds(2012, 10, 1);
  const std::vector<MeridianTransit> found =
      FindMeridianTransits(static_cast<std::int64_t>(start) - 86400,
                           static_cast<std::int64_t>(start) + (32 * 86400), 184.0, 1.0);
  int rows = 0;
  while (std::getline(file, line)) {
    int y = 0;
    unsigned mo = 0;
    unsigned d = 0;
    int h = 0;
    int mi = 0;
    double longitude = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d-%u-%u %d:%d,%lf", &y, &mo, &d, &h, &mi, &longitude), 6)
        << line;
    ++rows;
    const double published = UtcSeconds(y, mo, d, h, mi);
    double best = 1e9;
    for (const MeridianTransit& t : found) {
      if (std::abs(static_cast<double>(t.utcSeconds) - published) < std::abs(best)) {
        best = static_cast<double>(t.utcSeconds) - published;
      }
    }
    EXPECT_LE(std::abs(best), 60.0) << line;
  }
  EXPECT_EQ(rows, 72);
  // One transit each System II rotation, 9 h 55 m 40.6 s, and a bar of 1 degree's sweep.
  ASSERT_GT(found.size(), 2U);
  EXPECT_NEAR(static_cast<double>(found[1].utcSeconds - found[0].utcSeconds), 35740.6, 60.0);
  EXPECT_NEAR(found[0].uncertaintyMinutes, 1.65, 0.05);
  // Each is where the central meridian stands at 184 degrees.
  const SlowBodyTrack track(TtFromUtcSeconds(start) - 2, TtFromUtcSeconds(start) + 35);
  for (const MeridianTransit& t : found) {
    EXPECT_NEAR(std::remainder(CentralMeridianSystemII(track, t.tt) - 184.0, 360.0), 0.0, 0.01);
  }
}

}  // namespace
}  // namespace jovilabe::events
