// The night plan against a minute-by-minute look at the same sky, over the nights where the
// Sun and Jupiter only just cross their limits: short dark spells near midsummer at high
// latitude, which a sampling step of half a day or more gets wrong, and the Sun hovering at
// the limit near a pole.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "events/night_plan.hpp"
#include "events/observer_sky.hpp"

namespace jovilabe::events {
namespace {

constexpr double Minute = 60.0;
constexpr double Hour = 3600.0;
constexpr double Day = 86'400.0;

struct NightCase {
  ObserverSite site;
  double firstNoonUtc;  // local noon of the first night, seconds since 1970
  int nights;
};

// What the minute-by-minute look finds wrong with one plan; empty when nothing.
std::string Check(const SiteSky& sky, double now, const NightPlan& plan,
                  const SeeingLimits& limits) {
  const auto sun = [&](double t) { return sky.Sun(t).altitudeDeg; };
  const auto jupiter = [&](double t) { return sky.Jupiter(t).altitudeDeg; };
  const double level = limits.maxSunAltitudeDeg;
  constexpr double Slack = 0.01;  // degrees: the roots are exact, the samples are not
  if (plan.darkness == NightPlan::Darkness::NoNight) {
    for (double t = now; t <= now + 36 * Hour; t += Minute) {
      if (sun(t) < level - Slack) {
        return "no night, yet the Sun is below the limit at " + std::to_string(t);
      }
    }
    return {};
  }
  // Dark all through the planned span, and light just outside a dusk and a dawn.
  for (double t = plan.startUtc + Minute; t < plan.endUtc - Minute; t += Minute) {
    if (sun(t) > level + Slack) {
      return "the Sun is above the limit inside the night at " + std::to_string(t);
    }
  }
  if (plan.dawn && sun(*plan.dawn + 2 * Minute) <= level) {
    return "still dark after dawn";
  }
  // Jupiter: its first rise and last set in the span, and its highest point.
  const double limit = limits.minJupiterAltitudeDeg;
  for (double t = plan.startUtc; t <= plan.endUtc; t += Minute) {
    const double altitude = jupiter(t);
    if (altitude > plan.jupiterHighestDeg + Slack) {
      return "Jupiter higher than its highest at " + std::to_string(t);
    }
    const bool beforeRise = plan.jupiterRises && t < *plan.jupiterRises - Minute;
    const bool afterSet = plan.jupiterSets && t > *plan.jupiterSets + Minute;
    if ((beforeRise && altitude > limit + Slack && jupiter(plan.startUtc) < limit) ||
        (afterSet && altitude > limit + Slack && jupiter(plan.endUtc) < limit)) {
      return "Jupiter above its limit outside its rise and set at " + std::to_string(t);
    }
    if (!plan.jupiterRises && !plan.jupiterSets &&
        (altitude > limit) != (jupiter(plan.startUtc) > limit) &&
        std::abs(altitude - limit) > Slack) {
      return "Jupiter crosses its limit with no rise or set at " + std::to_string(t);
    }
  }
  return {};
}

class NightPlanSampling : public ::testing::TestWithParam<NightCase> {};

TEST_P(NightPlanSampling, MatchesAMinuteByMinuteLook) {
  const NightCase& c = GetParam();
  const SeeingLimits limits;
  const double first = c.firstNoonUtc - c.site.longitudeDeg * 240.0;
  const SiteSky sky(c.site, first - 2 * Day, first + (c.nights + 3) * Day);
  int wrong = 0;
  for (int night = 0; night < c.nights; ++night) {
    const double now = first + night * Day;
    const NightPlan plan = PlanNight(sky, now, limits);
    const std::string problem = Check(sky, now, plan, limits);
    if (!problem.empty()) {
      ++wrong;
      ADD_FAILURE() << "night " << night << " at latitude " << c.site.latitudeDeg << ": "
                    << problem;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Nights around midsummer where civil twilight only just ends, Jupiter low in the south.
INSTANTIATE_TEST_SUITE_P(
    HighLatitudes, NightPlanSampling,
    ::testing::Values(NightCase{{59.5, 18.0, 0.0}, 1'779'710'400.0, 73},    // from 2026-05-25
                      NightCase{{60.2, 25.0, 0.0}, 1'779'710'400.0, 73},    // Helsinki
                      NightCase{{-59.0, -68.0, 0.0}, 1'796'212'800.0, 73},  // from 2026-12-02
                      NightCase{{62.0, 7.0, 0.0}, 1'786'795'200.0, 73},     // from 2026-08-15
                      // Near a pole, where the Sun's daily wave is a tenth of a degree and
                      // it hovers at the limit for a day as its declination passes -6°.
                      NightCase{{89.93, 0.0, 0.0}, 1'790'596'800.0, 36},     // from 2026-09-28
                      NightCase{{-89.93, 0.0, 0.0}, 1'805'544'000.0, 36}));  // from 2027-03-20

}  // namespace
}  // namespace jovilabe::events
