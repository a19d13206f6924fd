// The forecast against a published table of the moons' phenomena for early January 2016
// (times in UTC, rounded to the minute).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "clock/time_zone.hpp"
#include "events/event_search.hpp"
#include "events/satellite_events.hpp"
#include "events/time_conversion.hpp"

namespace jovilabe::events {
namespace {

struct PublishedEvent {
  std::int64_t utc;  // seconds since 1970, to the minute
  int moon;
  EventKind kind;
};

std::int64_t UtcSeconds(int y, unsigned mo, unsigned d, int h, int mi) {
  return CivilSeconds(y, mo, d, h, mi, 0);
}

// The table runs from 2016-01-01 to its last row, on 10 January.
const std::int64_t TableStart = UtcSeconds(2016, 1, 1, 0, 0);
const std::int64_t TableEnd = UtcSeconds(2016, 1, 10, 12, 2);

std::vector<PublishedEvent> LoadTable() {
  std::ifstream file(JOVILABE_EVENTS_FIXTURE);
  std::string line;
  std::getline(file, line);  // header
  std::vector<PublishedEvent> table;
  while (std::getline(file, line)) {
    int y = 0;
    unsigned mo = 0;
    unsigned d = 0;
    int h = 0;
    int mi = 0;
    int moon = 0;
    char name[32] = {};
    if (std::sscanf(line.c_str(), "%d-%u-%u %d:%d,%d,%31[a-z_]", &y, &mo, &d, &h, &mi, &moon,
                    name) != 7) {
      ADD_FAILURE() << "unreadable row: " << line;
      continue;
    }
    const std::optional<EventKind> kind = EventKindFromName(name);
    if (!kind) {
      ADD_FAILURE() << "unknown event: " << name;
      continue;
    }
    table.push_back({UtcSeconds(y, mo, d, h, mi), moon, *kind});
  }
  return table;
}

// The found event of the same moon and kind nearest to a published one.
const SatelliteEvent* Nearest(const std::vector<SatelliteEvent>& found, const PublishedEvent& p) {
  const SatelliteEvent* best = nullptr;
  for (const SatelliteEvent& e : found) {
    if (e.moon == p.moon && e.kind == p.kind &&
        (best == nullptr ||
         std::llabs(e.utcSeconds - p.utc) < std::llabs(best->utcSeconds - p.utc))) {
      best = &e;
    }
  }
  return best;
}

// The table is a prediction (IMCCE's), not an observation: it is held against the published
// theory alone, L1.2, and the corrected moons are checked to stay near it.
SearchOptions TheoryAlone() {
  SearchOptions options;
  options.theory = MoonTheory::L12;
  return options;
}

TEST(PublishedTable, EveryEventWithinAMinuteAndInsideItsBar) {
  const std::vector<PublishedEvent> table = LoadTable();
  ASSERT_EQ(table.size(), 61U);
  const std::vector<SatelliteEvent> found = FindEvents(TableStart, TableEnd, TheoryAlone());

  int insideBar = 0;
  for (const PublishedEvent& p : table) {
    const SatelliteEvent* e = Nearest(found, p);
    ASSERT_NE(e, nullptr) << "moon " << p.moon << " " << EventName(p.kind) << " at " << p.utc;
    EXPECT_TRUE(e->visible);
    const double errorMin = static_cast<double>(e->utcSeconds - p.utc) / 60.0;
    const double allowed = p.moon == 4 ? 2.0 : 1.0;
    EXPECT_LE(std::abs(errorMin), allowed)
        << "moon " << p.moon << " " << EventName(p.kind) << " at " << p.utc;
    // The table rounds to the minute, so a published time within half a minute of the bar's
    // edge is inside it.
    if (std::abs(errorMin) <= e->uncertaintyMinutes + 0.5) {
      ++insideBar;
    }
  }
  EXPECT_GE(insideBar * 10, static_cast<int>(table.size()) * 9) << insideBar << " inside";
}

TEST(PublishedTable, NothingVisibleThatTheTableLeavesOut) {
  const std::vector<PublishedEvent> table = LoadTable();
  for (const SatelliteEvent& e : FindEvents(TableStart, TableEnd, TheoryAlone())) {
    const bool listed = std::any_of(table.begin(), table.end(), [&](const PublishedEvent& p) {
      return p.moon == e.moon && p.kind == e.kind && std::llabs(p.utc - e.utcSeconds) <= 180;
    });
    EXPECT_TRUE(listed) << "moon " << e.moon << " " << EventName(e.kind) << " at " << e.utcSeconds;
  }
}

// The table's definitions, shown by the alternatives doing worse: the umbra's cone instead of
// the geometric cylinder moves Callisto's and Ganymede's eclipses by minutes, and counting
// transits on the whole geometric disk instead of its sunlit, visible part moves the starts of
// shadow transits and the ends of transits.
double RmsErrorMinutes(const EventModel& model) {
  const std::vector<PublishedEvent> table = LoadTable();
  const double first = TtFromUtcSeconds(static_cast<double>(TableStart));
  const double last = TtFromUtcSeconds(static_cast<double>(TableEnd));
  const SlowBodyTrack track(first - 10, last + 10, MoonTheory::L12);
  double sum = 0;
  for (const PublishedEvent& p : table) {
    double best = 1e9;
    for (const FoundEvent& f : SearchMoonEvents(track, p.moon - 1, first, last, model)) {
      const double error = (UtcSecondsFromTt(f.tt) - static_cast<double>(p.utc)) / 60.0;
      if (f.kind == p.kind && std::abs(error) < std::abs(best)) {
        best = error;
      }
    }
    sum += best * best;
  }
  return std::sqrt(sum / static_cast<double>(table.size()));
}

TEST(PublishedTable, DefinitionsThatFitIt) {
  const double chosen = RmsErrorMinutes({ShadowModel::Cylinder, true});
  const double umbra = RmsErrorMinutes({ShadowModel::Umbra, true});
  const double wholeDisk = RmsErrorMinutes({ShadowModel::Cylinder, false});
  EXPECT_LT(chosen, 0.45);  // the table's rounding alone gives 0.29
  EXPECT_GT(umbra, 1.5 * chosen);
  EXPECT_GT(wholeDisk, 1.5 * chosen);
}

// The corrected moons, the default, list the same events, each within CorrectedShiftS of L1.2's
// and so still within the table's limits.
TEST(PublishedTable, TheCorrectedMoonsMoveItsEventsBySeconds) {
  constexpr std::int64_t CorrectedShiftS = 30;
  const std::vector<SatelliteEvent> alone = FindEvents(TableStart, TableEnd, TheoryAlone());
  const std::vector<SatelliteEvent> corrected = FindEvents(TableStart, TableEnd);
  ASSERT_EQ(corrected.size(), alone.size());
  for (const SatelliteEvent& a : alone) {
    // The same event (two of one moon can swap places when they fall within seconds).
    const SatelliteEvent* c = Nearest(corrected, {a.utcSeconds, a.moon, a.kind});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->theory, MoonTheory::L12Jup365);
    EXPECT_LE(std::llabs(c->utcSeconds - a.utcSeconds), CorrectedShiftS)
        << "moon " << a.moon << " " << EventName(a.kind) << " at " << a.utcSeconds;
  }
  for (const PublishedEvent& p : LoadTable()) {
    const SatelliteEvent* e = Nearest(corrected, p);
    ASSERT_NE(e, nullptr);
    EXPECT_LE(std::llabs(e->utcSeconds - p.utc), (p.moon == 4 ? 120 : 60) + CorrectedShiftS)
        << "moon " << p.moon << " " << EventName(p.kind) << " at " << p.utc;
  }
}

}  // namespace
}  // namespace jovilabe::events
