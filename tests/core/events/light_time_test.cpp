// The light from a moon to the Earth: the contacts the search finds against the same geometry
// worked the plain way, each body evaluated by its theory at the moment its own light left.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/solar_system.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

constexpr double Second = 1.0 / 86400.0;  // days
constexpr double LightDaysPerAu = 499.004783836 / 86400.0;

// The time light takes from a body to the Earth's place at t, iterated to convergence, the
// body's barycentric position given as a function of the time its light left.
template <class Place>
double LightTime(const Place& place, const Vec3& earth, double t) {
  double tau = 0;
  for (int i = 0; i < 8; ++i) {
    tau = Norm(place(t - tau) - earth) * LightDaysPerAu;
  }
  return tau;
}

// How far outside Jupiter's limb (in equatorial radii) the line from the Earth to the moon's
// centre passes at t: the moon where its own light left it, Jupiter where its light left it.
double LimbDistance(const SlowBodyTrack& track, int moon, double t) {
  const Vec3 earth = track.EarthPosition(t);
  const auto jupiter = [&](double at) { return track.JupiterPosition(at); };
  const auto satellite = [&](double at) {
    return track.JupiterPosition(at) + MoonState(moon, at).position;
  };
  const double tj = t - LightTime(jupiter, earth, t);
  const double tm = t - LightTime(satellite, earth, t);
  const Vec3 place = satellite(tm);
  const Vec3 r = place - jupiter(tj);
  const LinePass pass =
      PassJupiter(KmPerAu * r, place - earth, MoonState(moon, tm).velocity, JupiterPole(tj), earth);
  return pass.distance / JupiterEquatorialRadiusKm - 1.0;
}

TEST(LightTime, CallistosOccultationsMeetTheLimbWhereItsOwnLightLeftIt) {
  // Callisto lies up to 26 radii nearer or farther than Jupiter, 6 s of light: placing it
  // where Jupiter's light left would move its occultations by some 17 s. Two years of them.
  const double first = TtFromUtcSeconds(1'451'606'400.0);  // 2016-01-01
  const double last = first + 730.0;
  const SlowBodyTrack track(first - 20, last + 20, MoonTheory::L12);
  int occultations = 0;
  for (const FoundEvent& event : SearchMoonEvents(track, 3, first, last)) {
    if (event.kind != EventKind::OccultationDisappear &&
        event.kind != EventKind::OccultationReappear) {
      continue;
    }
    ++occultations;
    // On the limb to within a tenth of a second of Callisto's motion across it (8 km/s).
    const double distance = LimbDistance(track, 3, event.tt);
    const double tenthOfASecondKm = 0.1 * event.speedKmPerMin / 60.0;
    EXPECT_LT(std::abs(distance) * JupiterEquatorialRadiusKm, tenthOfASecondKm)
        << EventName(event.kind) << " at TT " << event.tt;
    // And not on it 17 s earlier or later.
    EXPECT_GT(std::abs(LimbDistance(track, 3, event.tt + 17 * Second)) * JupiterEquatorialRadiusKm,
              10 * tenthOfASecondKm);
  }
  EXPECT_GE(occultations, 10);
}

// How far outside Jupiter's limb (in equatorial radii) the sunlight that grazes the moon's
// centre passes, for a shadow on the disk the Earth sees at t: Jupiter where its light to the
// Earth left it; the moon where that sunlight passed it, earlier by the light's time from the
// moon down to Jupiter's centre plane; the Sun when that light left it.
double ShadowLimbDistance(const SlowBodyTrack& track, int moon, double t) {
  const Vec3 earth = track.EarthPosition(t);
  const auto jupiter = [&](double at) { return track.JupiterPosition(at); };
  const double tj = t - LightTime(jupiter, earth, t);
  const Vec3 planet = jupiter(tj);
  const Vec3 sunward = Unit(planet - track.SunPosition(tj));
  double tm = tj;
  for (int i = 0; i < 8; ++i) {
    const Vec3 place = jupiter(tm) + MoonState(moon, tm).position;
    tm = tj - (Dot(planet - place, sunward) * LightDaysPerAu);
  }
  const Vec3 place = jupiter(tm) + MoonState(moon, tm).position;
  double ts = tm;
  for (int i = 0; i < 8; ++i) {
    ts = tm - (Norm(place - track.SunPosition(ts)) * LightDaysPerAu);
  }
  const LinePass pass = PassJupiter(KmPerAu * (place - planet), place - track.SunPosition(ts),
                                    MoonState(moon, tm).velocity, JupiterPole(tj), earth - planet);
  return pass.distance / JupiterEquatorialRadiusKm - 1.0;
}

// A moon's shadow on the disk was cast before the Earth sees it there, by the light's time
// from the moon down to the planet (up to 6 s for Callisto's, 3 s for Ganymede's): taken the
// other way it would move the shadow transits by up to 10 s. On the geometric disk every
// shadow contact lies where that sunlight grazes the limb.
TEST(LightTime, ShadowsOnTheDiskWereCastEarlier) {
  const double first = TtFromUtcSeconds(1'451'606'400.0);  // 2016-01-01
  const double last = first + 366.0;
  const SlowBodyTrack track(first - 20, last + 20, MoonTheory::L12);
  const EventModel geometricDisk{ShadowModel::Cylinder, false};
  for (int moon = 0; moon < 4; ++moon) {
    int contacts = 0;
    for (const FoundEvent& event : SearchMoonEvents(track, moon, first, last, geometricDisk)) {
      if (event.kind != EventKind::ShadowStart && event.kind != EventKind::ShadowEnd) {
        continue;
      }
      ++contacts;
      const double distanceKm =
          std::abs(ShadowLimbDistance(track, moon, event.tt)) * JupiterEquatorialRadiusKm;
      // Within a quarter of a second of the shadow's motion across the limb.
      EXPECT_LT(distanceKm, 0.25 * event.speedKmPerMin / 60.0)
          << "moon " << moon + 1 << " " << EventName(event.kind) << " at TT " << event.tt;
    }
    EXPECT_GE(contacts, 20) << moon;
  }
}

}  // namespace
}  // namespace jovilabe::events
