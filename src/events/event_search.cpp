#include "events/event_search.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "events/crossings.hpp"
#include "events/jupiter_figure.hpp"
#include "events/l12_series.hpp"

namespace jovilabe::events {

namespace {

constexpr double MinutesPerDay = 1440.0;
constexpr double RootTolerance = 1e-7;      // days, about 0.01 s
constexpr double ApproachTolerance = 1e-5;  // days, about 1 s

enum class Line { Earth, Sun };

// The line's geometry at t; `facing` is meaningful only when asked for.
GeometrySample Sample(const MoonGeometry& geometry, Line line, double t,
                      bool withFacing = false) noexcept {
  return line == Line::Earth ? geometry.FromEarth(t, withFacing) : geometry.FromSun(t);
}

EventKind KindOf(Line line, bool front, bool entering) noexcept {
  if (line == Line::Earth) {
    if (front) {
      return entering ? EventKind::TransitStart : EventKind::TransitEnd;
    }
    return entering ? EventKind::OccultationDisappear : EventKind::OccultationReappear;
  }
  if (front) {
    return entering ? EventKind::ShadowStart : EventKind::ShadowEnd;
  }
  return entering ? EventKind::EclipseDisappear : EventKind::EclipseReappear;
}

// A contact: where g crosses zero between a and b (g of opposite signs there), by Newton's
// method on g with its rate from `guess`, falling back on bisection whenever a step leaves
// the bracket.
double FindContact(const MoonGeometry& geometry, Line line, double a, double b, double guess) {
  GeometrySample sa = Sample(geometry, line, a);
  double t = guess > std::min(a, b) && guess < std::max(a, b) ? guess : 0.5 * (a + b);
  for (int i = 0; i < 60; ++i) {
    const GeometrySample s = Sample(geometry, line, t);
    if (s.g == 0) {
      return t;
    }
    if ((s.g > 0) == (sa.g > 0)) {
      a = t;
      sa = s;
    } else {
      b = t;
    }
    const double slope = s.rateKm / s.radiusKm;
    double next = slope != 0 ? t - (s.g / slope) : 0.5 * (a + b);
    if (!(next > std::min(a, b) && next < std::max(a, b))) {
      next = 0.5 * (a + b);
    }
    const double step = std::abs(next - t);
    t = next;
    if (step < RootTolerance) {
      break;
    }
  }
  return t;
}

struct Turn {
  double t;
  bool approach;  // a closest approach (else a greatest elongation)
};

// The distance's rate for both lines on one grid of times, each moment's system computed once
// for the two.
struct RateGrid {
  double first = 0;
  double step = 0;
  std::vector<double> earth;
  std::vector<double> sun;
};

RateGrid SampleRates(const MoonGeometry& geometry, double first, double last, double step) {
  RateGrid grid{first, step, {}, {}};
  const auto count = static_cast<std::size_t>(std::ceil((last - first) / step)) + 1;
  grid.earth.reserve(count);
  grid.sun.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = first + (static_cast<double>(i) * step);
    grid.earth.push_back(geometry.FromEarth(t, false).rateKm);
    grid.sun.push_back(geometry.FromSun(t).rateKm);
  }
  return grid;
}

// The closest approaches and greatest elongations of the line to Jupiter's centre over the
// grid's span, from the sign changes of the distance's rate between its times.
std::vector<Turn> FindTurns(const MoonGeometry& geometry, Line line, const RateGrid& grid) {
  std::vector<Turn> turns;
  const auto rate = [&](double t) { return Sample(geometry, line, t).rateKm; };
  const std::vector<double>& rates = line == Line::Earth ? grid.earth : grid.sun;
  for (std::size_t i = 1; i < rates.size(); ++i) {
    const double a = grid.first + (static_cast<double>(i - 1) * grid.step);
    const double b = grid.first + (static_cast<double>(i) * grid.step);
    const double ra = rates[i - 1];
    const double rb = rates[i];
    if ((ra < 0) != (rb < 0)) {
      // Only the closest approaches are needed to the second; an elongation, far off the
      // limb, merely bounds the contacts on each side, and anywhere in its step does that.
      const bool approach = ra < 0;
      turns.push_back(
          {approach ? RefineZero(rate, a, ra, b, rb, ApproachTolerance) : 0.5 * (a + b), approach});
    }
  }
  return turns;
}

// Whether the moon can be seen at an event of `kind` at tt (see IsVisible).
bool VisibleAt(const MoonGeometry& geometry, EventKind kind, double tt) noexcept {
  switch (kind) {
    case EventKind::EclipseDisappear:
    case EventKind::EclipseReappear: {
      const GeometrySample seen = geometry.FromEarth(tt, false);
      return !(seen.g < 0 && seen.along > 0);
    }
    case EventKind::OccultationDisappear:
    case EventKind::OccultationReappear: {
      const GeometrySample lit = geometry.FromSun(tt);
      return !(lit.g < 0 && lit.along > 0);
    }
    default:
      return true;
  }
}

FoundEvent MakeEvent(const MoonGeometry& geometry, Line line, int moon, double t, bool front,
                     bool entering, double curvature, double depth) {
  const GeometrySample s = Sample(geometry, line, t);
  const EventKind kind = KindOf(line, front, entering);
  // The other line at the same moment, while the geometry still holds the system then.
  return {moon + 1,
          kind,
          t,
          std::abs(s.rateKm) / MinutesPerDay,
          curvature,
          depth,
          s.acrossKm / MinutesPerDay,
          VisibleAt(geometry, kind, t)};
}

// Where a contact with the geometric limb falls on a part of the disk that is dark (for a
// transit) or out of view (for a shadow), the event comes when the moon, or its shadow,
// crosses onto the part that is both: the zero of `facing` between the contact and the
// closest approach, where the disk behind the moon faces the Sun and the Earth alike. Returns
// the contact unchanged otherwise (with `speed` untouched), and the crossing's speed (km/min)
// in `speed`.
double SeenAndLit(const MoonGeometry& geometry, Line line, double contact, double closest,
                  double& speed) {
  const auto facing = [&](double t) { return Sample(geometry, line, t, true).facing; };
  const double atContact = facing(contact);
  const double atClosest = facing(closest);
  if (atContact >= 0 || atClosest <= 0) {
    return contact;
  }
  const double t = RefineZero(facing, contact, atContact, closest, atClosest, RootTolerance);
  // The terminator runs across the moon's path much as the limb does, so the moon crosses it
  // at about the rate its distance from Jupiter's centre changes there.
  speed = std::abs(Sample(geometry, line, t).rateKm) / MinutesPerDay;
  return t;
}

void SearchLine(const MoonGeometry& geometry, Line line, const RateGrid& grid, int moon,
                double first, double last, bool seenAndLit, std::vector<FoundEvent>& out) {
  const std::vector<Turn> turns = FindTurns(geometry, line, grid);
  for (std::size_t i = 1; i + 1 < turns.size(); ++i) {
    if (!turns[i].approach || turns[i - 1].approach || turns[i + 1].approach) {
      continue;
    }
    const double tc = turns[i].t;
    const GeometrySample closest = Sample(geometry, line, tc);
    if (closest.g >= 0) {
      continue;  // the line passes outside the limb: no event at this conjunction
    }
    // The passage's turning rate, from the rate's change over a minute on each side.
    const double h = 1.0 / MinutesPerDay;
    const double curvature =
        std::abs(Sample(geometry, line, tc + h).rateKm - Sample(geometry, line, tc - h).rateKm) /
        (2.0 * h) / (MinutesPerDay * MinutesPerDay);
    const double depth = -closest.g * closest.radiusKm;
    const bool front = closest.along < 0;
    // Near the approach the distance grows as half the curvature times the time squared,
    // which puts Newton's first guess close to both contacts.
    const double halfChord =
        curvature > 0 ? std::sqrt(2.0 * depth / curvature) / MinutesPerDay : 0.0;
    for (const bool entering : {true, false}) {
      double t = entering ? FindContact(geometry, line, turns[i - 1].t, tc, tc - halfChord)
                          : FindContact(geometry, line, tc, turns[i + 1].t, tc + halfChord);
      FoundEvent event = MakeEvent(geometry, line, moon, t, front, entering, curvature, depth);
      if (front && seenAndLit) {
        double speed = event.speedKmPerMin;
        t = SeenAndLit(geometry, line, t, tc, speed);
        event.tt = t;
        event.speedKmPerMin = speed;
      }
      if (t >= first && t < last) {
        out.push_back(event);
      }
    }
  }
}

void SortByTime(std::vector<FoundEvent>& events) {
  std::sort(events.begin(), events.end(), [](const FoundEvent& a, const FoundEvent& b) {
    if (a.tt != b.tt) {
      return a.tt < b.tt;
    }
    if (a.moon != b.moon) {
      return a.moon < b.moon;
    }
    return a.kind < b.kind;
  });
}

}  // namespace

double OrbitalPeriodDays(int moon) noexcept {
  return 2.0 * std::numbers::pi / l12::Moons.at(static_cast<std::size_t>(moon)).l1;
}

std::vector<FoundEvent> SearchMoonEvents(const SlowBodyTrack& track, int moon, double first,
                                         double last, const EventModel& model) {
  const MoonGeometry geometry(track, moon, model.shadow);
  const double period = OrbitalPeriodDays(moon);
  const double margin = period / 3.0;
  const RateGrid grid = SampleRates(geometry, first - margin, last + margin, period / 8.0);
  std::vector<FoundEvent> events;
  SearchLine(geometry, Line::Earth, grid, moon, first, last, model.seenAndLitDisk, events);
  SearchLine(geometry, Line::Sun, grid, moon, first, last, model.seenAndLitDisk, events);
  SortByTime(events);
  return events;
}

std::vector<FoundEvent> ScanMoonEvents(const SlowBodyTrack& track, int moon, double first,
                                       double last, double step, const EventModel& model) {
  const MoonGeometry geometry(track, moon, model.shadow);
  std::vector<FoundEvent> events;
  for (const Line line : {Line::Earth, Line::Sun}) {
    ForEachSignChange(
        {first, last, step}, [&](double t) { return Sample(geometry, line, t); },
        [](const GeometrySample& s) { return s.g; },
        [](const GeometrySample&, const GeometrySample&) { return true; }, RootTolerance,
        [&](double t, const GeometrySample& sa, const GeometrySample& sb) {
          const bool entering = sb.g < 0;
          const bool front = (entering ? sb.along : sa.along) < 0;
          events.push_back(MakeEvent(geometry, line, moon, t, front, entering, 0, 0));
        });
  }
  SortByTime(events);
  return events;
}

bool IsVisible(const SlowBodyTrack& track, const FoundEvent& event,
               const EventModel& model) noexcept {
  return VisibleAt(MoonGeometry(track, event.moon - 1, model.shadow), event.kind, event.tt);
}

}  // namespace jovilabe::events
