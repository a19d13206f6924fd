// The mutual events of the 2014-15 season against the BAA handbook's table: 23 occultations
// and 3 eclipses, UT to the second (definitions in the data's README).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "clock/time_zone.hpp"
#include "csv_table.hpp"
#include "events/mutual_listing.hpp"

namespace jovilabe::events {
namespace {

struct PublishedMutual {
  std::string code;  // "4e3": 4 Callisto's shadow eclipses 3 Ganymede
  MutualKind kind;
  int actor;
  int target;
  std::int64_t start;  // occultations: exterior contacts; eclipses: umbral contacts
  std::int64_t end;
  std::optional<double> fluxDropPct;  // eclipses only
};

void PrintTo(const PublishedMutual& p, std::ostream* os) {
  *os << p.code << " from " << p.start << " to " << p.end << " (UTC seconds)";
}

std::int64_t IsoSeconds(const std::string& text) {
  int y = 0;
  unsigned mo = 0;
  unsigned d = 0;
  int h = 0;
  int mi = 0;
  int s = 0;
  if (std::sscanf(text.c_str(), "%d-%u-%uT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s) != 6) {
    ADD_FAILURE() << "unreadable time: " << text;
  }
  return CivilSeconds(y, mo, d, h, mi, s);
}

std::vector<PublishedMutual> LoadTable() {
  std::vector<PublishedMutual> table;
  for (const test_support::CsvRow& csv : test_support::CsvTable(JOVILABE_MUTUAL_FIXTURE)) {
    const std::vector<std::string>& f = csv.fields;
    if (f.size() != 10 || f[0].size() != 3) {
      ADD_FAILURE() << "unreadable row: " << csv.line;
      continue;
    }
    PublishedMutual row{f[0],
                        f[0][1] == 'e' ? MutualKind::Eclipse : MutualKind::Occultation,
                        f[0][0] - '0',
                        f[0][2] - '0',
                        IsoSeconds(f[4]),
                        IsoSeconds(f[5]),
                        std::nullopt};
    if (!f[8].empty()) {
      row.fluxDropPct = std::strtod(f[8].c_str(), nullptr);
    }
    table.push_back(row);
  }
  return table;
}

// Rows where the handbook and the theory disagree by more than the error bar, and where the
// comparison with JPL's JUP365 sides with the theory (see docs/mutual-events.md).
//
// 4e3 (2014-09-11): both umbral contacts come some 5 minutes later than printed, while the
// depth, the light lost and the phase's length agree. An independent reckoning of the light
// times (target at its own light time, the actor where the sunlight passed it, the Sun when
// that light left) reproduces ours within a second; each moon's place from JUP365 instead of
// L1.2 (their difference there is a steady 120-140 km along both tracks, nearly the same for
// both) moves the contacts by some 10 s earlier. The printed times put the pair ~750 km off
// along its track, some 2.5 times the error bar (313 km there). The band holds the measured shift
// to +-30 s (~75 km along the track): a change in the theory or the geometry that moves it
// more is to be looked at, and docs/mutual-events.md's figures with it.
struct KnownShift {
  const char* code;
  std::int64_t start;  // the printed umbral start, UTC seconds
  double startShiftS;  // ours - printed, as measured
  double endShiftS;
  double bandS;
  double magnitudePct;  // as printed ("A 64")
};
const std::array<KnownShift, 1> KnownShifts{{
    {"4e3", CivilSeconds(2014, 9, 11, 20, 28, 54), 322.0, 296.0, 30.0, 64.0},
}};

const KnownShift* KnownShiftOf(const PublishedMutual& p) {
  for (const KnownShift& k : KnownShifts) {
    if (p.code == k.code && p.start == k.start) {
      return &k;
    }
  }
  return nullptr;
}

class PublishedMutualTable : public testing::TestWithParam<PublishedMutual> {
 protected:
  // The season's list once for all rows, hidden events included: on L1.2 alone, as the
  // handbook's predictions are held against, or on the moons corrected to JUP365 (the default).
  static const std::vector<MutualEvent>& Found(MoonTheory theory = MoonTheory::L12) {
    static const std::array<std::vector<MutualEvent>, 2> lists = [] {
      std::array<std::vector<MutualEvent>, 2> found;
      for (const MoonTheory t : {MoonTheory::L12, MoonTheory::L12Jup365}) {
        MutualListOptions options;
        options.includeHidden = true;
        options.theory = t;
        found.at(t == MoonTheory::L12 ? 0 : 1) = FindMutualEvents(
            CivilSeconds(2014, 9, 1, 0, 0, 0), CivilSeconds(2014, 11, 20, 0, 0, 0), options);
      }
      return found;
    }();
    return lists.at(theory == MoonTheory::L12 ? 0 : 1);
  }

  // The found event of the same pair and kind whose greatest phase is nearest the middle of
  // the published one.
  static const MutualEvent* Match(const PublishedMutual& p, MoonTheory theory = MoonTheory::L12) {
    const MutualEvent* best = nullptr;
    const std::int64_t middle = (p.start + p.end) / 2;
    for (const MutualEvent& e : Found(theory)) {
      if (e.found.kind == p.kind && e.found.actor == p.actor && e.found.target == p.target &&
          (best == nullptr || std::llabs(e.maxUtc - middle) < std::llabs(best->maxUtc - middle))) {
        best = &e;
      }
    }
    return best != nullptr && std::llabs(best->maxUtc - middle) < 3600 ? best : nullptr;
  }
};

TEST(PublishedMutualTableFile, HoldsTheHandbooksRows) {
  const std::vector<PublishedMutual> table = LoadTable();
  ASSERT_EQ(table.size(), 26U);
  int eclipses = 0;
  for (const PublishedMutual& row : table) {
    eclipses += row.kind == MutualKind::Eclipse ? 1 : 0;
  }
  EXPECT_EQ(eclipses, 3);
}

TEST_P(PublishedMutualTable, FoundWithItsContacts) {
  const PublishedMutual& p = GetParam();
  const MutualEvent* e = Match(p);
  ASSERT_NE(e, nullptr) << p.code << " not found";
  if (p.kind == MutualKind::Occultation) {
    // The exterior contacts within a minute.
    ASSERT_TRUE(e->startUtc && e->endUtc) << p.code << ": found only as a near miss";
    EXPECT_LE(std::llabs(*e->startUtc - p.start), 60) << p.code << " start";
    EXPECT_LE(std::llabs(*e->endUtc - p.end), 60) << p.code << " end";
    return;
  }
  // Eclipses: the light lost within 5 points.
  ASSERT_TRUE(p.fluxDropPct);
  EXPECT_NEAR(100.0 * e->found.depth.fluxDrop, *p.fluxDropPct, 5.0) << p.code;
  // Where the umbra misses the target by less than the error bar there are no umbral
  // contacts to compare, but the umbral phase must be marked as possible.
  if (!e->umbralStartUtc || !e->umbralEndUtc) {
    EXPECT_FALSE(e->umbralStartUtc || e->umbralEndUtc) << p.code << ": one umbral contact";
    EXPECT_TRUE(e->umbralPossible) << p.code << ": found penumbral only, its umbra sure to miss";
    EXPECT_TRUE(e->startUtc && e->endUtc) << p.code << ": no penumbral contacts";
    return;
  }
  const double bar = 60.0 * e->uncertaintyMinutes;
  const auto startShift = static_cast<double>(*e->umbralStartUtc - p.start);
  const auto endShift = static_cast<double>(*e->umbralEndUtc - p.end);
  const KnownShift* known = KnownShiftOf(p);
  if (known == nullptr) {
    // The umbral contacts inside their own error bar.
    EXPECT_LE(std::abs(startShift), bar) << p.code;
    EXPECT_LE(std::abs(endShift), bar) << p.code;
    return;
  }
  // A documented disagreement: the length of the umbral phase agrees within the bar, both
  // contacts are shifted alike, and the shift stays what was measured.
  EXPECT_LE(std::abs(endShift - startShift), bar) << p.code << " umbral phase's length";
  EXPECT_NEAR(startShift, known->startShiftS, known->bandS) << p.code << " start";
  EXPECT_NEAR(endShift, known->endShiftS, known->bandS) << p.code << " end";
  // The printed magnitude to its digits, and annular: the umbra wholly inside the target's
  // disk, or short of it by less than the across-track error bar.
  EXPECT_LE(std::abs((100.0 * e->found.depth.magnitude) - known->magnitudePct), 0.5) << p.code;
  const double target = MoonRadiusKm.at(static_cast<std::size_t>(p.target - 1));
  const double umbra = e->found.datingContactKm - target;
  EXPECT_LT(umbra, target) << p.code;
  EXPECT_LT(e->found.leastSeparationKm, target - umbra + e->found.acrossErrorKm) << p.code;
}

// The corrected moons, the default, move the handbook's events by seconds: every row is found
// again, its greatest phase within CorrectedShiftS of L1.2's and its exterior contacts within
// a minute and that of the handbook's. Callisto's events move most (up to 38 s this season):
// it is 140 km along its track from JUP365 on L1.2 alone, and its passages are slow.
TEST_P(PublishedMutualTable, TheCorrectedMoonsStayNearIt) {
  constexpr std::int64_t CorrectedShiftS = 45;
  const PublishedMutual& p = GetParam();
  const MutualEvent* alone = Match(p);
  const MutualEvent* corrected = Match(p, MoonTheory::L12Jup365);
  ASSERT_NE(alone, nullptr) << p.code;
  ASSERT_NE(corrected, nullptr) << p.code << " not found on the corrected moons";
  EXPECT_EQ(corrected->theory, MoonTheory::L12Jup365);
  EXPECT_LE(std::llabs(corrected->maxUtc - alone->maxUtc), CorrectedShiftS) << p.code;
  if (p.kind == MutualKind::Occultation && corrected->startUtc && corrected->endUtc) {
    EXPECT_LE(std::llabs(*corrected->startUtc - p.start), 60 + CorrectedShiftS) << p.code;
    EXPECT_LE(std::llabs(*corrected->endUtc - p.end), 60 + CorrectedShiftS) << p.code;
  }
}

INSTANTIATE_TEST_SUITE_P(Handbook2014, PublishedMutualTable, testing::ValuesIn(LoadTable()),
                         [](const testing::TestParamInfo<PublishedMutual>& row) {
                           return row.param.code + "_" + std::to_string(row.index);
                         });

}  // namespace
}  // namespace jovilabe::events
