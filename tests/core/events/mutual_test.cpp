// The moons' mutual events: the depth of hand-built geometries, light time per moon, the
// search against a plain scan, the hidden filter and this season's span.
#include <gtest/gtest.h>

#include <erfam.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "clock/time_zone.hpp"
#include "events/galilean_moons.hpp"
#include "events/jupiter_figure.hpp"
#include "events/mutual_listing.hpp"
#include "events/mutual_search.hpp"
#include "events/mutual_uncertainty.hpp"
#include "events/time_conversion.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Second = 1.0 / 86400.0;

// Contacts judged against the error bar: exactly at, just inside and just outside contact,
// and by more than the bar either way.
struct ContactCase {
  const char* name;
  double leastKm;
  double contactKm;
  double errorKm;
  Contact expected;
};

class ContactJudgement : public testing::TestWithParam<ContactCase> {};

TEST_P(ContactJudgement, AgainstTheErrorBar) {
  const ContactCase& c = GetParam();
  EXPECT_EQ(JudgeContact(c.leastKm, c.contactKm, c.errorKm), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Passages, ContactJudgement,
    testing::Values(ContactCase{"deep", 1000, 4000, 300, Contact::Clear},
                    ContactCase{"inside_by_exactly_the_bar", 3700, 4000, 300, Contact::Clear},
                    ContactCase{"graze_inside_the_bar", 3990, 4000, 300, Contact::TouchesBarely},
                    ContactCase{"exactly_at_contact", 4000, 4000, 300, Contact::TouchesBarely},
                    ContactCase{"near_miss_inside_the_bar", 4010, 4000, 300, Contact::MissesBarely},
                    ContactCase{"miss_by_just_under_the_bar", 4299, 4000, 300,
                                Contact::MissesBarely},
                    ContactCase{"miss_by_exactly_the_bar", 4300, 4000, 300, Contact::Misses},
                    ContactCase{"wide_miss", 9000, 4000, 300, Contact::Misses}),
    [](const testing::TestParamInfo<ContactCase>& row) { return std::string(row.param.name); });

// An eclipse's umbra against the error bar, on hand-built shadows: Callisto's umbra 1687.5 km
// across at Ganymede (its contact 4318.7 km) and its penumbra 3138.1 km, as on 2014-09-11, or
// an antumbra of the same size; an across-track bar of 211 km. The umbral phase is in doubt
// on either side of its contact within the bar, and only there.
struct UmbraCase {
  const char* name;
  double leastKm;
  double umbraKm;  // negative: the antumbra
  Contact expected;
};

class UmbralJudgement : public testing::TestWithParam<UmbraCase> {};

TEST_P(UmbralJudgement, AgainstTheErrorBar) {
  const UmbraCase& c = GetParam();
  PairSnapshot p;
  p.actor = 3;
  p.target = 2;
  p.separationKm = c.leastKm;
  p.coreRadiusKm = c.umbraKm;
  p.outerRadiusKm = 3138.1;
  p.targetRadiusKm = MoonRadiusKm[2];
  ASSERT_NEAR(p.CoreContactKm(), 4318.7, 1e-9);
  const Contact umbral = JudgeUmbralContact(p, 211.0);
  EXPECT_EQ(umbral, c.expected);
  EXPECT_EQ(InDoubt(umbral),
            c.expected == Contact::TouchesBarely || c.expected == Contact::MissesBarely);
  // The penumbra is reached in every row: only the umbral phase is judged here.
  EXPECT_EQ(JudgeContact(p.separationKm, p.OuterContactKm(), 211.0), Contact::Clear);
}

INSTANTIATE_TEST_SUITE_P(
    Shadows, UmbralJudgement,
    testing::Values(
        UmbraCase{"umbra_deep", 974.0, 1687.5, Contact::Clear},
        UmbraCase{"umbra_touched_by_just_over_the_bar", 4107.0, 1687.5, Contact::Clear},
        UmbraCase{"umbra_touched_by_less_than_the_bar", 4248.7, 1687.5, Contact::TouchesBarely},
        UmbraCase{"umbra_missed_by_less_than_the_bar", 4388.7, 1687.5, Contact::MissesBarely},
        UmbraCase{"umbra_missed_by_just_over_the_bar", 4530.0, 1687.5, Contact::Misses},
        UmbraCase{"antumbra_missed_by_less_than_the_bar", 4388.7, -1687.5, Contact::MissesBarely},
        UmbraCase{"antumbra_touched_by_less_than_the_bar", 4248.7, -1687.5,
                  Contact::TouchesBarely}),
    [](const testing::TestParamInfo<UmbraCase>& row) { return std::string(row.param.name); });

// Occultations of hand-built disks: Callisto (2410.3 km) or Io (1821.6) in front of Ganymede
// (2631.2), the actor's disk taken at its own size.
struct DepthCase {
  const char* name;
  int actor;
  double separationKm;
  double impact;
  double magnitude;
  double fluxDrop;
};

class OccultationDepth : public testing::TestWithParam<DepthCase> {};

TEST_P(OccultationDepth, OfUniformDisks) {
  const DepthCase& c = GetParam();
  PairSnapshot p;
  p.actor = c.actor;
  p.target = 2;
  p.separationKm = c.separationKm;
  p.coreRadiusKm = MoonRadiusKm.at(static_cast<std::size_t>(c.actor));
  p.outerRadiusKm = p.coreRadiusKm;
  p.targetRadiusKm = MoonRadiusKm[2];
  const PhaseDepth d = DepthOf(p, MutualKind::Occultation);
  EXPECT_NEAR(d.impact, c.impact, 1e-4);
  EXPECT_NEAR(d.magnitude, c.magnitude, 1e-4);
  EXPECT_NEAR(d.fluxDrop, c.fluxDrop, 1e-4);
}

// Io wholly inside Ganymede's disk covers (1821.6 / 2631.2) of its diameter and the square of
// that of its area; a graze covers nothing; centres one target radius apart with Callisto in
// front: (2410.3 + 2631.2 - 2631.2) / 5262.4 of the diameter, and the lens of the two circles
// (worked by hand from the two circular segments: 0.336170 of Ganymede's disk).
INSTANTIATE_TEST_SUITE_P(
    Disks, OccultationDepth,
    testing::Values(DepthCase{"central_annular", 0, 0.0, 0.0, 0.692308, 0.479290},
                    DepthCase{"annular_off_centre", 0, 800.0, 800.0 / 4452.8, 0.692308, 0.479290},
                    DepthCase{"graze", 3, 5041.5, 1.0, 0.0, 0.0},
                    DepthCase{"half_way", 3, 2631.2, 2631.2 / 5041.5, 0.458023, 0.336170}),
    [](const testing::TestParamInfo<DepthCase>& row) { return std::string(row.param.name); });

TEST(CircleOverlap, LimitsAndALens) {
  EXPECT_DOUBLE_EQ(CircleOverlapArea(1, 2, 3), 0.0);
  EXPECT_DOUBLE_EQ(CircleOverlapArea(1, 2, 3.5), 0.0);
  EXPECT_DOUBLE_EQ(CircleOverlapArea(1, 2, 1), Pi);  // the small one inside, touching
  EXPECT_DOUBLE_EQ(CircleOverlapArea(2, 1, 0), Pi);
  // Two unit circles one radius apart: 2 pi / 3 - sqrt(3) / 2.
  EXPECT_NEAR(CircleOverlapArea(1, 1, 1), (2.0 * Pi / 3.0) - (std::sqrt(3.0) / 2.0), 1e-12);
}

// The eclipse's light loss against a plain two-dimensional sum over the target's disk and the
// Sun's, point by point.
double BruteEclipseFlux(double s, double umbra, double penumbra, double target) {
  const double sunDisk = 0.5 * (penumbra - umbra);
  const double actorDisk = 0.5 * (penumbra + umbra);
  constexpr int N = 160;
  double lost = 0;
  int points = 0;
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      const double x = target * (((2.0 * i + 1) / N) - 1.0);
      const double y = target * (((2.0 * j + 1) / N) - 1.0);
      if ((x * x) + (y * y) > target * target) {
        continue;
      }
      ++points;
      const double d = std::hypot(x + s, y);
      lost += CircleOverlapArea(actorDisk, sunDisk, d) / (Pi * sunDisk * sunDisk);
    }
  }
  return lost / points;
}

struct EclipseCase {
  const char* name;
  double separationKm;
  double umbraKm;
  double penumbraKm;
  double targetKm;
};

class EclipseFlux : public testing::TestWithParam<EclipseCase> {};

TEST_P(EclipseFlux, MatchesASumOverBothDisks) {
  const EclipseCase& c = GetParam();
  EXPECT_NEAR(EclipseFluxDrop(c.separationKm, c.umbraKm, c.penumbraKm, c.targetKm),
              BruteEclipseFlux(c.separationKm, c.umbraKm, c.penumbraKm, c.targetKm), 0.004);
}

INSTANTIATE_TEST_SUITE_P(
    Shadows, EclipseFlux,
    testing::Values(EclipseCase{"ganymede_in_callistos_umbra", 1148, 1687, 3138, 2631},
                    EclipseCase{"europa_penumbral", 2955, 1351, 3476, 1561},
                    EclipseCase{"central_antumbra", 0, -900, 2900, 1822},
                    EclipseCase{"off_centre_antumbra", 1500, -900, 2900, 1822}),
    [](const testing::TestParamInfo<EclipseCase>& row) { return std::string(row.param.name); });

TEST(EclipseFlux, WhollyInTheUmbraOrOutsideThePenumbra) {
  EXPECT_NEAR(EclipseFluxDrop(100, 3000, 5000, 1500), 1.0, 1e-9);
  EXPECT_DOUBLE_EQ(EclipseFluxDrop(6600, 3000, 5000, 1500), 0.0);
  // Inside the antumbra the Sun shows as a ring: the actor hides (actor / sun)^2 of it.
  const double ratio = (2900.0 - 900.0) / (2900.0 + 900.0);
  EXPECT_NEAR(EclipseFluxDrop(0, -900, 2900, 500), ratio * ratio, 1e-6);
}

TEST(CombinedMagnitude, TheActorsLightStays) {
  // All of Ganymede's light lost leaves Io's: the drop is that of Ganymede's share.
  const double io = 0.63 * 1821.6 * 1821.6;
  const double ganymede = 0.43 * 2631.2 * 2631.2;
  EXPECT_NEAR(CombinedMagnitudeDrop(0, 2, 1.0), -2.5 * std::log10(io / (io + ganymede)), 1e-9);
  EXPECT_DOUBLE_EQ(CombinedMagnitudeDrop(0, 2, 0.0), 0.0);
}

TEST(MutualUncertainty, WidenedForAGrazeAndBoundedForAMiss) {
  FoundMutual central;
  central.alongErrorKm = 300;
  central.acrossErrorKm = 400;
  central.datingContactKm = 4000;
  central.leastSeparationKm = 0;
  central.relativeSpeedKmPerS = 10;
  // A central passage: the along-track error alone, 300 km at 10 km/s.
  EXPECT_NEAR(MutualUncertaintyMinutes(central), 30.0 / 60.0, 1e-9);
  // Half way out the across-track error adds b / sqrt(1 - b^2) of itself.
  FoundMutual half = central;
  half.leastSeparationKm = 2000;
  EXPECT_NEAR(MutualUncertaintyMinutes(half), std::hypot(30.0, 40.0 * 0.5 / std::sqrt(0.75)) / 60.0,
              1e-9);
  // Toward a graze the bar widens, up to the curvature's bound, and no further for a miss.
  FoundMutual graze = central;
  graze.leastSeparationKm = 3999.9;
  const double bound = std::hypot(30.0, std::sqrt(2.0 * 400 * 4000) / 10) / 60.0;
  EXPECT_NEAR(MutualUncertaintyMinutes(graze), bound, 1e-9);
  EXPECT_GT(MutualUncertaintyMinutes(graze), MutualUncertaintyMinutes(half));
  FoundMutual miss = central;
  miss.leastSeparationKm = 4100;
  EXPECT_NEAR(MutualUncertaintyMinutes(miss), bound, 1e-9);
  // Slower passages are less sure, in proportion.
  FoundMutual slow = central;
  slow.relativeSpeedKmPerS = 2;
  EXPECT_NEAR(MutualUncertaintyMinutes(slow), 2.5, 1e-9);
}

// An independent reckoning of a pair's separation: every body from the theory and ERFA
// itself, each moon's light time iterated to convergence, no shortcut.
Vec3 Barycentric(int moon, double tt) {
  return ComputeSlowBodies(tt).jupiter.position + MoonState(moon, tt).position;
}

double LightDays(const Vec3& from, const Vec3& to) {
  return Norm(to - from) / ERFA_DC;
}

double DistanceFromLine(const Vec3& source, const Vec3& through, const Vec3& point) {
  const Vec3 u = (1.0 / Norm(through - source)) * (through - source);
  const Vec3 b = point - source;
  return KmPerAu * Norm(b - (Dot(b, u) * u));
}

Vec3 SeenFromEarth(int moon, double t, const Vec3& earth, double& tau) {
  tau = 0;
  for (int i = 0; i < 6; ++i) {
    tau = LightDays(earth, Barycentric(moon, t - tau));
  }
  return Barycentric(moon, t - tau);
}

double ReferenceOccultation(int actor, int target, double t) {
  const Vec3 earth = ComputeSlowBodies(t).earth.position;
  double tau = 0;
  const Vec3 a = SeenFromEarth(actor, t, earth, tau);
  const Vec3 b = SeenFromEarth(target, t, earth, tau);
  return DistanceFromLine(earth, a, b);
}

double ReferenceEclipse(int actor, int target, double t) {
  const Vec3 earth = ComputeSlowBodies(t).earth.position;
  double tau = 0;
  const Vec3 b = SeenFromEarth(target, t, earth, tau);
  const double atTarget = t - tau;
  double delta = 0;
  for (int i = 0; i < 6; ++i) {
    delta = LightDays(Barycentric(actor, atTarget - delta), b);
  }
  const Vec3 a = Barycentric(actor, atTarget - delta);
  double sunTau = 0;
  for (int i = 0; i < 4; ++i) {
    sunTau = LightDays(ComputeSlowBodies(atTarget - delta - sunTau).sun.position, a);
  }
  const Vec3 sun = ComputeSlowBodies(atTarget - delta - sunTau).sun.position;
  return DistanceFromLine(sun, a, b);
}

TEST(MutualLightTime, EachMoonAtItsOwn) {
  // Callisto occults Io on 2014-11-02 some 1.9 million km in front of it, their light times
  // 6 s apart: five minutes before the greatest phase Io's 17 km/s moves the separation by
  // tens of kilometres if both are taken at Jupiter's light time.
  const double t = TtFromUtcSeconds(static_cast<double>(CivilSeconds(2014, 11, 2, 13, 39, 0)));
  const SlowBodyTrack track(t - 3, t + 3, MoonTheory::L12);
  const MoonsView view = ViewMoons(track, t, {true, false, false, true});
  const double reference = ReferenceOccultation(3, 0, t);
  const PairSnapshot own = MeasurePair(track, view, MutualKind::Occultation, 0, 3);
  const PairSnapshot common =
      MeasurePair(track, view, MutualKind::Occultation, 0, 3, LightTime::Common);
  EXPECT_EQ(own.actor, 3);
  EXPECT_EQ(own.target, 0);
  EXPECT_NEAR(own.separationKm, reference, 1.0);
  EXPECT_GT(std::abs(common.separationKm - reference), 20.0);
}

TEST(MutualLightTime, EclipseFromTheSunThroughTheActor) {
  // Callisto's shadow on Ganymede, 2014-09-11: the light's time from the Sun to Callisto and
  // on to Ganymede, Ganymede as the Earth sees it.
  for (const int minutes : {-30, 0, 25}) {
    const double t = TtFromUtcSeconds(static_cast<double>(CivilSeconds(2014, 9, 11, 21, 2, 0))) +
                     (minutes / 1440.0);
    const SlowBodyTrack track(t - 3, t + 3, MoonTheory::L12);
    const MoonsView view = ViewMoons(track, t, {false, false, true, true});
    const PairSnapshot p = MeasurePair(track, view, MutualKind::Eclipse, 2, 3);
    EXPECT_EQ(p.actor, 3);
    EXPECT_NEAR(p.separationKm, ReferenceEclipse(3, 2, t), 1.0) << minutes;
  }
}

class MutualScan : public testing::TestWithParam<std::int64_t> {};

TEST_P(MutualScan, FindsWhatAMinuteByMinuteScanFinds) {
  // Three weeks of this season from the given day.
  const double first = TtFromUtcSeconds(static_cast<double>(GetParam()));
  const double last = first + 21.0;
  const SlowBodyTrack track(first - 3, last + 3, MoonTheory::L12);
  const std::vector<FoundMutual> found = SearchMutualEvents(track, first, last);
  const std::vector<MutualContact> scan = ScanMutualContacts(track, first, last, 1.0 / 1440.0);
  ASSERT_GT(scan.size(), 10U);
  // The contacts found inside the span, and no more, are those the scan finds.
  std::size_t contacts = 0;
  for (const FoundMutual& f : found) {
    // The minima of a double event share their passage's contacts: counted once.
    for (const std::optional<double>& t : {f.startTt, f.endTt}) {
      contacts += t && *t >= first && *t <= last && f.minimum == 1 ? 1U : 0U;
    }
  }
  EXPECT_EQ(contacts, scan.size());
  for (const MutualContact& c : scan) {
    const auto match = std::find_if(found.begin(), found.end(), [&](const FoundMutual& f) {
      const std::optional<double>& t = c.entering ? f.startTt : f.endTt;
      return f.kind == c.kind && f.actor == c.actor && f.target == c.target && t &&
             std::abs(*t - c.tt) <= Second;
    });
    EXPECT_NE(match, found.end()) << c.actor << (c.kind == MutualKind::Eclipse ? "e" : "o")
                                  << c.target << " at " << c.tt;
  }
}

// The thick of the season, and weeks of slow passages near its end (Io with Ganymede twice
// within hours, 2027-03-02 and 03-09).
INSTANTIATE_TEST_SUITE_P(Season, MutualScan,
                         testing::Values(CivilSeconds(2026, 10, 1, 0, 0, 0),
                                         CivilSeconds(2027, 2, 25, 0, 0, 0)),
                         [](const testing::TestParamInfo<std::int64_t>& row) {
                           return "From" + test_support::CompactMoment(row.param).substr(0, 8);
                         });

TEST(MutualSearch, ContactsAndGreatestPhaseToTheSecond) {
  // The separation is at its least at the greatest phase and equals the contact distance at
  // the contacts, on the theory itself.
  const double first = TtFromUtcSeconds(static_cast<double>(CivilSeconds(2026, 11, 1, 0, 0, 0)));
  const double last = first + 10.0;
  const SlowBodyTrack track(first - 3, last + 3, MoonTheory::L12);
  const std::vector<FoundMutual> found = SearchMutualEvents(track, first, last);
  ASSERT_GT(found.size(), 5U);
  for (const FoundMutual& f : found) {
    const auto at = [&](double t) {
      return MeasurePair(track, ViewMoons(track, t, {true, true, true, true}), f.kind, f.actor - 1,
                         f.target - 1);
    };
    const double least = at(f.maxTt).separationKm;
    EXPECT_LE(least, at(f.maxTt - Second).separationKm + 1e-3);
    EXPECT_LE(least, at(f.maxTt + Second).separationKm + 1e-3);
    for (const std::optional<double>& t : {f.startTt, f.endTt}) {
      if (t) {
        const PairSnapshot p = at(*t);
        // One second of the rate either way.
        EXPECT_NEAR(p.separationKm, p.OuterContactKm(), std::abs(p.rateKmPerDay) * Second + 0.01);
      }
    }
  }
}

TEST(MutualEvents, HiddenOnesOnlyWhenAsked) {
  // 2014-10-16 06:18 UTC: Callisto occults Io while Io is behind Jupiter.
  const std::int64_t from = CivilSeconds(2014, 10, 16, 5, 0, 0);
  const std::int64_t to = CivilSeconds(2014, 10, 16, 8, 0, 0);
  MutualListOptions all;
  all.includeHidden = true;
  const std::vector<MutualEvent> every = FindMutualEvents(from, to, all);
  const auto hidden = std::find_if(every.begin(), every.end(), [](const MutualEvent& e) {
    return e.found.actor == 4 && e.found.target == 1 && e.found.kind == MutualKind::Occultation;
  });
  ASSERT_NE(hidden, every.end());
  EXPECT_FALSE(hidden->visible);
  const std::vector<MutualEvent> shown = FindMutualEvents(from, to);
  EXPECT_EQ(shown.size(), every.size() - 1);
  for (const MutualEvent& e : shown) {
    EXPECT_TRUE(e.visible);
  }
}

TEST(MutualEvents, TargetOnJupitersDiskIsMarked) {
  // 2026-12-24 09:18 UTC: Ganymede's shadow falls on Io while Io transits Jupiter.
  const std::vector<MutualEvent> list =
      FindMutualEvents(CivilSeconds(2026, 12, 24, 8, 0, 0), CivilSeconds(2026, 12, 24, 11, 0, 0));
  const auto onDisk = std::find_if(list.begin(), list.end(), [](const MutualEvent& e) {
    return e.found.actor == 3 && e.found.target == 1 && e.found.kind == MutualKind::Eclipse;
  });
  ASSERT_NE(onDisk, list.end());
  EXPECT_TRUE(onDisk->onDisk);
  EXPECT_TRUE(onDisk->visible);
  // And Io behind Jupiter on 2014-10-16 is neither on the disk nor visible.
  const double t = TtFromUtcSeconds(static_cast<double>(CivilSeconds(2014, 10, 16, 6, 18, 0)));
  const SlowBodyTrack track(t - 3, t + 3, MoonTheory::L12);
  const TargetPlace behind = PlaceOfTarget(track, 0, t);
  EXPECT_TRUE(behind.hidden);
  EXPECT_FALSE(behind.onDisk);
}

TEST(MutualEvents, ThisSeasonRunsFromMayToAugust) {
  // From mid-2025 to the end of 2028: a few early passages of Europa in front of Io and
  // through its shadow in September and October 2025, while the Earth is still 1.6 degrees
  // off Jupiter's equator (Europa's orbit is tilted half a degree to it), then the season
  // proper from May 2026 to August 2027, then nothing until the next one.
  const std::vector<MutualEvent> list =
      FindMutualEvents(CivilSeconds(2025, 6, 1, 0, 0, 0), CivilSeconds(2029, 1, 1, 0, 0, 0));
  ASSERT_FALSE(list.empty());
  const std::int64_t may2026 = CivilSeconds(2026, 5, 1, 0, 0, 0);
  std::vector<MutualEvent> early;
  std::vector<MutualEvent> season;
  for (const MutualEvent& e : list) {
    (e.maxUtc < may2026 ? early : season).push_back(e);
  }
  ASSERT_FALSE(early.empty());
  EXPECT_GE(early.front().maxUtc, CivilSeconds(2025, 9, 1, 0, 0, 0));
  for (const MutualEvent& e : early) {
    EXPECT_EQ(e.found.actor, 2);
    EXPECT_EQ(e.found.target, 1);
    EXPECT_LT(e.maxUtc, CivilSeconds(2025, 11, 1, 0, 0, 0));
  }
  ASSERT_FALSE(season.empty());
  EXPECT_LT(season.front().maxUtc, CivilSeconds(2026, 6, 1, 0, 0, 0));
  EXPECT_GE(season.back().maxUtc, CivilSeconds(2027, 8, 1, 0, 0, 0));
  EXPECT_LT(season.back().maxUtc, CivilSeconds(2027, 9, 1, 0, 0, 0));
  EXPECT_GT(season.size(), 250U);  // some 300 this season
  for (const MutualEvent& e : list) {
    EXPECT_TRUE(e.startUtc.has_value() || e.possible);
    if (e.startUtc && e.endUtc) {
      EXPECT_LT(*e.startUtc, e.maxUtc);
      EXPECT_LT(e.maxUtc, *e.endUtc);
    }
  }
}

// Every event of the season against its two moons' errors as measured against JUP365: the
// bar's along- and across-track parts (the two moons independent), `possible` where the least
// separation misses or touches the contact by less than the across-track error, and the
// greatest phase the least separation over the whole passage, a slow one that dips twice
// included. On L1.2 alone: the corrected moons' bars are some ten times narrower, and this
// season then has no passage that misses by less than its bar.
TEST(MutualEvents, SeasonsBarsAndDoubtsFromTheMoonsErrors) {
  const std::int64_t from = CivilSeconds(2026, 5, 1, 0, 0, 0);
  const std::int64_t to = CivilSeconds(2027, 8, 15, 0, 0, 0);
  MutualListOptions all;
  all.includeHidden = true;
  all.theory = MoonTheory::L12;
  const std::vector<MutualEvent> list = FindMutualEvents(from, to, all);
  ASSERT_GT(list.size(), 300U);
  const SlowBodyTrack track(TtFromUtcSeconds(static_cast<double>(from)) - 3,
                            TtFromUtcSeconds(static_cast<double>(to)) + 3, MoonTheory::L12);
  int touchesInDoubt = 0;
  int missesInDoubt = 0;
  for (const MutualEvent& e : list) {
    const FoundMutual& f = e.found;
    const std::string name = std::to_string(f.actor) + (f.kind == MutualKind::Eclipse ? "e" : "o") +
                             std::to_string(f.target) + " at " + std::to_string(e.maxUtc);
    const double year = YearOfTt(f.maxTt);
    const PositionSigma a = PositionUncertainty(f.actor - 1, year, e.theory);
    const PositionSigma t = PositionUncertainty(f.target - 1, year, e.theory);
    EXPECT_NEAR(f.alongErrorKm, BarSigmas * std::hypot(a.alongKm, t.alongKm), 1e-6) << name;
    EXPECT_NEAR(f.acrossErrorKm, BarSigmas * std::hypot(a.acrossKm, t.acrossKm), 1e-6) << name;

    const double miss = f.leastSeparationKm - f.outerContactKm;
    EXPECT_EQ(e.possible, std::abs(miss) < f.acrossErrorKm) << name;
    (miss <= 0 ? touchesInDoubt : missesInDoubt) += e.possible ? 1 : 0;

    // The least separation over the passage, a minute apart, against the deepest of its
    // minima; each minimum the least within a minute either side.
    if (f.startTt && f.endTt) {
      std::array<bool, 4> which{};
      which.at(static_cast<std::size_t>(f.actor - 1)) = true;
      which.at(static_cast<std::size_t>(f.target - 1)) = true;
      const auto separation = [&](double tt) {
        const MoonsView view = ViewMoons(track, tt, which);
        return MeasurePair(track, view, f.kind, f.actor - 1, f.target - 1).separationKm;
      };
      double least = 1e12;
      for (double tt = *f.startTt; tt <= *f.endTt; tt += 1.0 / 1440.0) {
        least = std::min(least, separation(tt));
      }
      double deepest = 1e12;
      for (const MutualEvent& other : list) {
        if (other.found.startTt == f.startTt && other.found.actor == f.actor &&
            other.found.target == f.target && other.found.kind == f.kind) {
          deepest = std::min(deepest, other.found.leastSeparationKm);
        }
      }
      EXPECT_GT(least, deepest - 0.5) << name;
      EXPECT_LE(f.leastSeparationKm, separation(f.maxTt - (1.0 / 1440.0)) + 0.01) << name;
      EXPECT_LE(f.leastSeparationKm, separation(f.maxTt + (1.0 / 1440.0)) + 0.01) << name;
    }
  }
  // The season has passages that touch by less than their error bar, and some that miss by
  // less.
  EXPECT_GT(touchesInDoubt, 0);
  EXPECT_GT(missesInDoubt, 0);
}

// An occultation seen from a site, against a brute-force reckoning: the site's place from
// ERFA's full celestial-to-terrestrial matrix (IAU 2006/2000A), each moon's light time to the
// site iterated, and the target's distance from the line from the site through the actor
// taken every half second around the greatest phase. The site's greatest phase is the angle's least
// to the second, where the geocentric one is off by more for the passages the site's parallax moves
// most (seen from the equator at Greenwich, Europa's slow passage over Ganymede on 2026-12-27
// by 2.6 s).
Vec3 SiteBarycentric(const ObserverSite& site, double tt) {
  const double ut = UtcSecondsFromTt(tt) / 86400.0;
  double rc2t[3][3];
  eraC2t06a(ERFA_DJ00, tt, 2440587.5, ut, 0, 0, rc2t);
  double itrs[3];
  eraGd2gc(1, site.longitudeDeg / ERFA_DR2D, site.latitudeDeg / ERFA_DR2D, site.elevationM, itrs);
  double gcrs[3];
  eraTrxp(rc2t, itrs, gcrs);
  return ComputeSlowBodies(tt).earth.position + (1.0 / ERFA_DAU) * Vec3{gcrs[0], gcrs[1], gcrs[2]};
}

// The target's distance from the line from the site through the actor, km: the separation
// the search takes the least of.
double SeparationFromSite(const ObserverSite& site, int actor, int target, double t) {
  const Vec3 observer = SiteBarycentric(site, t);
  double tau = 0;
  const Vec3 a = SeenFromEarth(actor, t, observer, tau);
  const Vec3 b = SeenFromEarth(target, t, observer, tau);
  return DistanceFromLine(observer, a, b);
}

TEST(MutualEvents, AnOccultationSeenFromASite) {
  const ObserverSite site{0.0, 0.0, 0.0};
  const double first = TtFromUtcSeconds(static_cast<double>(CivilSeconds(2026, 12, 22, 0, 0, 0)));
  const double last = first + 10.0;
  const SlowBodyTrack track(first - 3, last + 3, MoonTheory::L12);
  MutualSearchOptions fromSite;
  fromSite.site = site;
  const std::vector<FoundMutual> centre = SearchMutualEvents(track, first, last);
  const std::vector<FoundMutual> seen = SearchMutualEvents(track, first, last, fromSite);
  int occultations = 0;
  double largestShift = 0;
  for (const FoundMutual& f : seen) {
    EXPECT_EQ(f.topocentric, f.kind == MutualKind::Occultation);
    const auto same = std::find_if(centre.begin(), centre.end(), [&](const FoundMutual& c) {
      return c.kind == f.kind && c.actor == f.actor && c.target == f.target &&
             std::abs(c.maxTt - f.maxTt) < 60.0 * Second;
    });
    ASSERT_NE(same, centre.end());
    if (f.kind == MutualKind::Eclipse) {
      EXPECT_EQ(same->maxTt, f.maxTt);  // the same for everyone
      continue;
    }
    ++occultations;
    // The least apparent angle, half a second apart, within 20 s (more than a site's parallax
    // moves an event).
    double best = f.maxTt;
    double least = 1e12;
    for (double t = f.maxTt - (20.0 * Second); t <= f.maxTt + (20.0 * Second); t += 0.5 * Second) {
      const double separation = SeparationFromSite(site, f.actor - 1, f.target - 1, t);
      if (separation < least) {
        least = separation;
        best = t;
      }
    }
    const std::string name =
        std::to_string(f.actor) + "o" + std::to_string(f.target) + " at " + std::to_string(f.maxTt);
    // The same from the Earth's centre.
    double centreBest = same->maxTt;
    least = 1e12;
    for (double t = same->maxTt - (20.0 * Second); t <= same->maxTt + (20.0 * Second);
         t += 0.5 * Second) {
      const double separation = ReferenceOccultation(f.actor - 1, f.target - 1, t);
      if (separation < least) {
        least = separation;
        centreBest = t;
      }
    }
    // The site's shift is the brute force's. A passage as slow as 2o3's (0.14 km/s) moves its
    // least separation by seconds for a few hundred metres of the track's interpolation, so
    // the times themselves are held to the brute force's for the faster ones only.
    const double shift = (f.maxTt - same->maxTt) / Second;
    const double bruteShift = (best - centreBest) / Second;
    EXPECT_NEAR(shift, bruteShift, 0.6) << name;
    if (f.relativeSpeedKmPerS > 1.0) {
      EXPECT_NEAR(f.maxTt, best, 1.0 * Second) << name;
    }
    largestShift = std::max(largestShift, std::abs(bruteShift));
  }
  EXPECT_GE(occultations, 2);
  EXPECT_GT(largestShift, 2.0);
  EXPECT_LT(largestShift, 30.0);
}

// After the leap-second table the clock's own uncertainty, Delta T's 1.645 sigma in seconds,
// joins the bar in minutes: in the season of 2050 (sigma some 5 s) it adds about a tenth of a
// minute, in quadrature.
TEST(MutualEvents, BarsTakeTheClocksShareInMinutes) {
  const std::vector<MutualEvent> list =
      FindMutualEvents(CivilSeconds(2050, 6, 1, 0, 0, 0), CivilSeconds(2050, 8, 1, 0, 0, 0));
  ASSERT_GT(list.size(), 10U);
  for (const MutualEvent& e : list) {
    const double sigma = DeltaTSigmaSeconds(static_cast<double>(e.maxUtc));
    ASSERT_GT(sigma, 2.0);
    ASSERT_LT(sigma, 10.0);
    const double clockMinutes = BarSigmas * sigma / 60.0;
    EXPECT_NEAR(e.uncertaintyMinutes, std::hypot(MutualUncertaintyMinutes(e.found), clockMinutes),
                1e-9)
        << e.maxUtc;
  }
}

}  // namespace
}  // namespace jovilabe::events

namespace jovilabe::events {
namespace {

// Passages that come closest twice without leaving contact: each minimum listed with its own
// greatest phase, depth and umbral contacts, numbered within the passage whose contacts both
// share. Europa occulting Io on 2014-12-12/13 (minima timed by observers at 23:43 and 01:52
// UTC); Io's shadow on Ganymede on 2027-03-02, its umbra touched twice (about 16:27-17:24 and
// 17:46-18:16 UTC) inside one 148-minute penumbral passage.
struct DoubleCase {
  std::string name;
  MutualKind kind;
  int actor;
  int target;
  std::int64_t from;
  std::array<std::int64_t, 2> greatest;                    // to the minute
  std::array<std::optional<std::int64_t>, 2> umbralStart;  // to the minute
  std::array<std::optional<std::int64_t>, 2> umbralEnd;
};

class DoubleEvent : public testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleEvent, EachMinimumIsAnEvent) {
  const DoubleCase& c = GetParam();
  // The cases' times are L1.2's, as observers' lists give them.
  MutualListOptions all;
  all.includeHidden = true;
  all.theory = MoonTheory::L12;
  std::vector<MutualEvent> minima;
  for (const MutualEvent& e : FindMutualEvents(c.from, c.from + 86'400, all)) {
    if (e.found.kind == c.kind && e.found.actor == c.actor && e.found.target == c.target &&
        e.found.minima > 1) {
      minima.push_back(e);
    }
  }
  ASSERT_EQ(minima.size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    const MutualEvent& e = minima[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.found.minimum, static_cast<int>(i) + 1);
    EXPECT_EQ(e.found.minima, 2);
    EXPECT_NEAR(static_cast<double>(e.maxUtc), static_cast<double>(c.greatest.at(i)), 60.0);
    ASSERT_TRUE(e.startUtc && e.endUtc);
    EXPECT_EQ(e.startUtc, minima[0].startUtc);
    EXPECT_EQ(e.endUtc, minima[0].endUtc);
    EXPECT_LT(*e.startUtc, e.maxUtc);
    EXPECT_LT(e.maxUtc, *e.endUtc);
    EXPECT_EQ(e.umbralStartUtc.has_value(), c.umbralStart.at(i).has_value());
    if (c.umbralStart.at(i)) {
      EXPECT_NEAR(static_cast<double>(*e.umbralStartUtc), static_cast<double>(*c.umbralStart.at(i)),
                  90.0);
      EXPECT_NEAR(static_cast<double>(*e.umbralEndUtc), static_cast<double>(*c.umbralEnd.at(i)),
                  90.0);
      EXPECT_LT(*e.umbralStartUtc, e.maxUtc);
      EXPECT_LT(e.maxUtc, *e.umbralEndUtc);
    }
    EXPECT_GT(e.found.depth.fluxDrop, 0.01);
  }
  // Between the minima the separation rises and falls again: they are two.
  EXPECT_GT(minima[1].maxUtc - minima[0].maxUtc, 3600);
  if (c.umbralEnd[0] && c.umbralStart[1]) {
    EXPECT_LT(*minima[0].umbralEndUtc, *minima[1].umbralStartUtc);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SlowPassages, DoubleEvent,
    testing::Values(
        DoubleCase{"EuropaOccultsIo20141212",
                   MutualKind::Occultation,
                   2,
                   1,
                   CivilSeconds(2014, 12, 12, 12, 0, 0),
                   {CivilSeconds(2014, 12, 12, 23, 43, 0), CivilSeconds(2014, 12, 13, 1, 52, 0)},
                   {std::nullopt, std::nullopt},
                   {std::nullopt, std::nullopt}},
        DoubleCase{"IoEclipsesGanymede20270302",
                   MutualKind::Eclipse,
                   1,
                   3,
                   CivilSeconds(2027, 3, 2, 0, 0, 0),
                   {CivilSeconds(2027, 3, 2, 16, 47, 0), CivilSeconds(2027, 3, 2, 18, 5, 0)},
                   {CivilSeconds(2027, 3, 2, 16, 27, 0), CivilSeconds(2027, 3, 2, 17, 47, 0)},
                   {CivilSeconds(2027, 3, 2, 17, 24, 0), CivilSeconds(2027, 3, 2, 18, 16, 0)}}),
    [](const testing::TestParamInfo<DoubleCase>& row) { return row.param.name; });

// A list that ends between the two minima still knows the first is one of two.
TEST(DoubleEvent, AListEndingBetweenTheMinima) {
  const std::vector<MutualEvent> list =
      FindMutualEvents(CivilSeconds(2027, 3, 2, 12, 0, 0), CivilSeconds(2027, 3, 2, 17, 30, 0));
  const auto first = std::find_if(list.begin(), list.end(), [](const MutualEvent& e) {
    return e.found.actor == 1 && e.found.target == 3 && e.found.kind == MutualKind::Eclipse;
  });
  ASSERT_NE(first, list.end());
  EXPECT_EQ(first->found.minimum, 1);
  EXPECT_EQ(first->found.minima, 2);
}

// Where the search's grid falls must not decide what is found: a one-day list from any start
// before 18:05 on 2027-03-02 holds the second, shallower minimum of Io's shadow on Ganymede
// (the grid once looked into a near cell too coarsely to see a minimum, a maximum and a
// minimum within 80 minutes, and lost it for some starts).
TEST(DoubleEvent, EveryStartFindsBothMinima) {
  MutualListOptions all;
  all.includeHidden = true;
  all.theory = MoonTheory::L12;  // the second minimum's time is L1.2's
  const std::int64_t second = CivilSeconds(2027, 3, 2, 18, 5, 28);
  for (std::int64_t from = CivilSeconds(2027, 3, 1, 19, 0, 0); from < second; from += 13 * 60) {
    const std::vector<MutualEvent> list = FindMutualEvents(from, from + 86'400, all);
    const bool found = std::any_of(list.begin(), list.end(), [&](const MutualEvent& e) {
      return e.found.actor == 1 && e.found.target == 3 && e.found.kind == MutualKind::Eclipse &&
             std::abs(e.maxUtc - second) <= 2;
    });
    EXPECT_TRUE(found) << "a list from " << from;
  }
}

// The slow passages' bars, bounded by the pair's relative acceleration: Europa over Ganymede
// on 2026-12-27 (0.14 km/s, a two-hour passage; ±51.8 min on the speed alone) and Ganymede's
// shadow on Callisto on 2299-03-31 (0.01 km/s, four hours; ±6216 min). Each part of the bar
// is held to sqrt(2 distance / acceleration), and neither is longer than its passage.
struct SlowCase {
  std::string name;
  MutualKind kind;
  int actor;
  int target;
  std::int64_t from;
  double unboundedMinutes;  // the bar on the speed alone, as listed before
};

class SlowPassageBar : public testing::TestWithParam<SlowCase> {};

TEST_P(SlowPassageBar, BoundedByTheAcceleration) {
  const SlowCase& c = GetParam();
  MutualListOptions alone;  // the bars of the cases are L1.2's
  alone.theory = MoonTheory::L12;
  const std::vector<MutualEvent> list = FindMutualEvents(c.from, c.from + 86'400, alone);
  const auto e = std::find_if(list.begin(), list.end(), [&](const MutualEvent& m) {
    return m.found.kind == c.kind && m.found.actor == c.actor && m.found.target == c.target;
  });
  ASSERT_NE(e, list.end());
  const FoundMutual& f = e->found;
  ASSERT_GT(f.relativeAccelerationKmPerS2, 0.0);
  ASSERT_TRUE(e->startUtc && e->endUtc);
  const double passageMinutes = static_cast<double>(*e->endUtc - *e->startUtc) / 60.0;
  // The bar the speed alone gives is the one listed before the bound.
  FoundMutual unbounded = f;
  unbounded.relativeAccelerationKmPerS2 = 0;
  EXPECT_NEAR(MutualUncertaintyMinutes(unbounded), c.unboundedMinutes, 0.1);
  const double bound = std::sqrt(2.0 * f.alongErrorKm / f.relativeAccelerationKmPerS2) / 60.0;
  EXPECT_LE(MutualUncertaintyMinutes(f),
            std::hypot(bound, std::sqrt(2.0 * std::sqrt(2.0 * f.acrossErrorKm * f.datingContactKm) /
                                        f.relativeAccelerationKmPerS2) /
                                  60.0) +
                1e-9);
  EXPECT_LT(MutualUncertaintyMinutes(f), c.unboundedMinutes);
  EXPECT_LT(e->uncertaintyMinutes, passageMinutes);
  EXPECT_EQ(e->longBar, LongBar::No);
}

INSTANTIATE_TEST_SUITE_P(
    Slow, SlowPassageBar,
    testing::Values(SlowCase{"EuropaOccultsGanymede20261227", MutualKind::Occultation, 2, 3,
                             CivilSeconds(2026, 12, 27, 0, 0, 0), 51.8},
                    SlowCase{"GanymedeEclipsesCallisto22990331", MutualKind::Eclipse, 3, 4,
                             CivilSeconds(2299, 3, 31, 0, 0, 0), 6216.2}),
    [](const testing::TestParamInfo<SlowCase>& row) { return row.param.name; });

// The relative acceleration's bound on a hand-built passage: a fast one keeps distance over
// speed, a standing one takes sqrt(2 d / a).
TEST(MutualUncertainty, SlowPassagesTakeTheAccelerationsBound) {
  FoundMutual slow;
  slow.alongErrorKm = 200;
  slow.acrossErrorKm = 0;
  slow.datingContactKm = 4000;
  slow.relativeSpeedKmPerS = 0.01;
  slow.relativeAccelerationKmPerS2 = 1e-4;
  EXPECT_NEAR(MutualUncertaintyMinutes(slow), std::sqrt(2.0 * 200 / 1e-4) / 60.0, 1e-9);
  FoundMutual fast = slow;
  fast.relativeSpeedKmPerS = 10;
  EXPECT_NEAR(MutualUncertaintyMinutes(fast), 20.0 / 60.0, 1e-9);
}

// A bar longer than its passage says why, by its larger part: exactly as long is not longer.
struct LongBarCase {
  std::string name;
  double positions;
  double clock;
  double passage;
  LongBar expected;
};
class LongBarJudgement : public testing::TestWithParam<LongBarCase> {};
TEST_P(LongBarJudgement, ByTheLargerPart) {
  const LongBarCase& c = GetParam();
  EXPECT_EQ(JudgeLongBar(c.positions, c.clock, c.passage), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Bars, LongBarJudgement,
    testing::Values(LongBarCase{"shorter", 10.0, 1.0, 60.0, LongBar::No},
                    LongBarCase{"exactly_as_long", 30.0, 40.0, 50.0, LongBar::No},
                    LongBarCase{"positions_just_longer", 50.001, 0.0, 50.0, LongBar::Positions},
                    LongBarCase{"clock_longer", 10.0, 90.0, 60.0, LongBar::Clock},
                    LongBarCase{"positions_larger_of_two", 50.0, 40.0, 60.0, LongBar::Positions}),
    [](const testing::TestParamInfo<LongBarCase>& row) { return row.param.name; });

}  // namespace
}  // namespace jovilabe::events
