#include "events/mutual_search.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "events/crossings.hpp"
#include "events/event_search.hpp"
#include "events/galilean_moons.hpp"
#include "events/hermite.hpp"
#include "events/uncertainty.hpp"

namespace jovilabe::events {

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr double Second = 1.0 / SecondsPerDay;
constexpr double Tolerance = 0.1 * Second;  // contacts and greatest phase
// How far the grid's interpolation may put a least separation (km): some 30 km for Io on
// a sixteenth of its period, less for the others; what is further than this beyond contact and
// its error bar is no event.
constexpr double InterpolationMarginKm = 400.0;
// The grid: a sixteenth of Io's period (2.6 h), each cell looked into at an eighth of its
// length (20 min) where the pair may come near: a slow passage's two minima and the maximum
// between them can lie within 80 minutes, and a quarter let some grids step over them.
constexpr double GridPerIoPeriod = 16.0;
constexpr std::size_t Subcells = 8;
constexpr double BlockDays = 100.0;
// How far past the span the search looks for another dip of a passage: more than half the
// longest passage of two moons lasts.
constexpr double PassagePadDays = 0.5;
// For telling which cells a pair cannot come near in: more than any relative acceleration of
// two moons across the line (km/s^2; Io's own is 7e-4).
constexpr double MaxRelativeAcceleration = 2.5e-3;

struct Pair {
  int first;
  int second;
};
constexpr std::array<Pair, 6> Pairs{{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}};

std::size_t Index(int moon) noexcept {
  return static_cast<std::size_t>(moon);
}

bool Wanted(const MutualSearchOptions& options, const Pair& pair) noexcept {
  return options.moons.at(Index(pair.first)) || options.moons.at(Index(pair.second));
}

// The moons' states on a grid of Earth times, all four computed once for every pair.
class MoonGrid {
 public:
  MoonGrid(const SlowBodyTrack& track, double first, double last, double step,
           const std::array<bool, 4>& which, const SiteOffset* site)
      : site_(site) {
    const auto count = static_cast<std::size_t>(std::ceil((last - first) / step)) + 1;
    views_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      views_.push_back(ViewMoons(track, first + (step * static_cast<double>(i)), which, site));
    }
  }
  [[nodiscard]] std::size_t Size() const noexcept { return views_.size(); }
  [[nodiscard]] const MoonsView& Node(std::size_t i) const noexcept { return views_[i]; }
  // The view at t inside cell i (between nodes i and i + 1), the moons interpolated.
  [[nodiscard]] MoonsView Between(const SlowBodyTrack& track, std::size_t i,
                                  double t) const noexcept {
    const MoonsView& a = views_[i];
    const MoonsView& b = views_[i + 1];
    MoonsView view = ViewFrame(track, t, site_);
    const double h = b.tj - a.tj;
    const double s = (view.tj - a.tj) / h;
    for (std::size_t m = 0; m < 4; ++m) {
      view.moons.at(m) = HermiteState(a.moons.at(m), b.moons.at(m), h, s);
    }
    return view;
  }

 private:
  std::vector<MoonsView> views_;
  const SiteOffset* site_;
};

// The pair's geometry from the theory itself.
class ExactPair {
 public:
  ExactPair(const SlowBodyTrack& track, const Pair& pair, MutualKind kind, LightTime lightTime,
            const SiteOffset* site = nullptr)
      : track_(track),
        pair_(pair),
        kind_(kind),
        lightTime_(lightTime),
        site_(kind == MutualKind::Occultation ? site : nullptr) {
    which_.at(Index(pair.first)) = true;
    which_.at(Index(pair.second)) = true;
  }
  [[nodiscard]] PairSnapshot At(double t) const {
    return MeasurePair(track_, ViewMoons(track_, t, which_, site_), kind_, pair_.first,
                       pair_.second, lightTime_);
  }
  [[nodiscard]] MoonTheory Theory() const noexcept { return track_.Theory(); }

 private:
  const SlowBodyTrack& track_;
  Pair pair_;
  MutualKind kind_;
  LightTime lightTime_;
  const SiteOffset* site_;
  std::array<bool, 4> which_{};
};

// The error bars (BarSigmas sigma) of the target's place against the actor's, along and
// across their relative track, km: each moon's error as measured against JUP365 for the year
// (PositionUncertainty), the two independent. The moons move along nearly the same line as
// the Earth sees them edge-on, so their own along-track errors fall along the pair's track and
// date the events, and the across-track ones set how sure a graze is.
struct PairError {
  double along;
  double across;
};
PairError ErrorsOf(int actor, int target, double tt, MoonTheory theory) noexcept {
  const double year = YearOfTt(tt);
  const PositionSigma a = PositionUncertainty(actor, year, theory);
  const PositionSigma t = PositionUncertainty(target, year, theory);
  return {BarSigmas * std::hypot(a.alongKm, t.alongKm),
          BarSigmas * std::hypot(a.acrossKm, t.acrossKm)};
}

double ErrorKm(int actor, int target, double tt, MoonTheory theory) noexcept {
  return ErrorsOf(actor, target, tt, theory).across;
}

// A contact of the passage whose least separation is at tm: where separation - contact
// (`Gap`) changes sign on the side `direction` (-1 before, +1 after). The first guess is the
// chord of a straight passage; the bracket widens until it holds the contact.
template <typename Gap>
std::optional<double> FindContact(const Gap& gap, double tm, double gapAtMin, double chordDays,
                                  int direction) {
  double width = std::max(1.3 * chordDays, 60.0 * Second);
  for (int i = 0; i < 16; ++i) {
    const double t = tm + (direction * width);
    const double g = gap(t);
    if (g > 0) {
      return direction < 0 ? RefineZero(gap, t, g, tm, gapAtMin, Tolerance)
                           : RefineZero(gap, tm, gapAtMin, t, g, Tolerance);
    }
    width *= 1.6;
  }
  return std::nullopt;  // stays in contact for days: no passage of two moons does
}

// The least separation near tGuess, on the theory: the zero of the rate, bracketed first
// within a few minutes of the guess and then as wide as the cell either side.
template <typename Rate>
double FindLeast(const Rate& rate, double tGuess, double cellFirst, double cellLast) {
  for (const double half : {5.0 / 1440.0, 60.0 / 1440.0, cellLast - cellFirst}) {
    const double a = tGuess - half;
    const double b = tGuess + half;
    const double ra = rate(a);
    const double rb = rate(b);
    if (ra < 0 && rb >= 0) {
      return RefineZero(rate, a, ra, b, rb, Tolerance);
    }
  }
  return tGuess;
}

// The passage of one pair through its least separation near tGuess, from the theory; nothing
// if it misses by more than its error bar.
std::optional<FoundMutual> RefinePassage(const ExactPair& exact, MutualKind kind, double tGuess,
                                         double cellFirst, double cellLast) {
  const auto rate = [&](double t) { return exact.At(t).rateKmPerDay; };
  const double tm = FindLeast(rate, tGuess, cellFirst, cellLast);
  const PairSnapshot least = exact.At(tm);
  FoundMutual event;
  event.kind = kind;
  event.actor = least.actor + 1;
  event.target = least.target + 1;
  event.maxTt = tm;
  event.leastSeparationKm = least.separationKm;
  event.outerContactKm = least.OuterContactKm();
  event.relativeSpeedKmPerS = least.speedKmPerDay / SecondsPerDay;
  // The relative motion's change over a minute either side.
  constexpr double Half = 60.0 * Second;
  const Vec3 turn = exact.At(tm + Half).motionKmPerDay - exact.At(tm - Half).motionKmPerDay;
  event.relativeAccelerationKmPerS2 = Norm(turn) / (2.0 * Half * SecondsPerDay * SecondsPerDay);
  const PairError error = ErrorsOf(least.actor, least.target, tm, exact.Theory());
  event.alongErrorKm = error.along;
  event.acrossErrorKm = error.across;
  event.datingContactKm = least.OuterContactKm();
  event.contact = JudgeContact(least.separationKm, least.OuterContactKm(), error.across);
  if (kind == MutualKind::Eclipse) {
    event.umbralContact = JudgeUmbralContact(least, error.across);
  }
  if (event.contact == Contact::Misses) {
    return std::nullopt;
  }
  if (event.contact == Contact::MissesBarely) {
    event.depth = {least.separationKm / least.CoreContactKm(), 0.0, 0.0, 0.0};
    return event;
  }
  event.depth = DepthOf(least, kind);

  const double speed = std::max(least.speedKmPerDay, 1.0);
  const auto contacts = [&](bool core, std::optional<double>& start, std::optional<double>& end) {
    const auto gap = [&](double t) {
      const PairSnapshot p = exact.At(t);
      return p.separationKm - (core ? p.CoreContactKm() : p.OuterContactKm());
    };
    const double contact = core ? least.CoreContactKm() : least.OuterContactKm();
    const double gapAtMin = least.separationKm - contact;
    const double chord =
        std::sqrt(std::max(0.0, (contact * contact) - (least.separationKm * least.separationKm))) /
        speed;
    start = FindContact(gap, tm, gapAtMin, chord, -1);
    end = FindContact(gap, tm, gapAtMin, chord, +1);
  };
  contacts(false, event.startTt, event.endTt);
  const bool umbral =
      kind == MutualKind::Eclipse &&
      (event.umbralContact == Contact::Clear || event.umbralContact == Contact::TouchesBarely);
  if (umbral) {
    contacts(true, event.coreStartTt, event.coreEndTt);
    event.datingContactKm = least.CoreContactKm();
  }
  return event;
}

bool SamePair(const FoundMutual& x, const FoundMutual& y) noexcept {
  return x.kind == y.kind && x.actor == y.actor && x.target == y.target;
}

bool ByGreatestPhase(const FoundMutual& x, const FoundMutual& y) noexcept {
  if (x.maxTt != y.maxTt) {
    return x.maxTt < y.maxTt;
  }
  return x.kind < y.kind;
}

// Two least separations of one passage: the same pair, within a day, and the same first
// contact (each found from its own dip, through the other).
bool SamePassage(const FoundMutual& x, const FoundMutual& y) noexcept {
  return SamePair(x, y) && std::abs(x.maxTt - y.maxTt) < 1.0 && x.startTt && y.startTt &&
         std::abs(*x.startTt - *y.startTt) < 2.0 * Second;
}

// An eclipse's umbral contacts within its passage, for each of its dips: the passage is
// sampled at a fraction of a minute and at each greatest phase, each change of sign of the
// umbral gap refined, and each dip in the umbra takes the entry before it and the exit after.
void UmbralContactsOfDips(const ExactPair& exact, std::span<FoundMutual> dips) {
  constexpr double Step = 20.0 * Second;
  const auto gap = [&](double t) {
    const PairSnapshot p = exact.At(t);
    return p.separationKm - p.CoreContactKm();
  };
  const double first = *dips.front().startTt;
  const double last = *dips.back().endTt;
  std::vector<double> times;
  for (double t = first; t < last; t += Step) {
    times.push_back(t);
  }
  times.push_back(last);
  for (const FoundMutual& dip : dips) {
    times.push_back(dip.maxTt);
  }
  std::sort(times.begin(), times.end());
  std::vector<double> entries;
  std::vector<double> exits;
  double previous = gap(times.front());
  for (std::size_t i = 1; i < times.size(); ++i) {
    const double g = gap(times[i]);
    if ((previous > 0) != (g > 0)) {
      const double t = RefineZero(gap, times[i - 1], previous, times[i], g, Tolerance);
      (g > 0 ? exits : entries).push_back(t);
    }
    previous = g;
  }
  for (FoundMutual& dip : dips) {
    if (!dip.coreStartTt) {
      continue;  // this dip stays out of the umbra
    }
    const auto entry = std::upper_bound(entries.begin(), entries.end(), dip.maxTt);
    const auto exit = std::upper_bound(exits.begin(), exits.end(), dip.maxTt);
    if (entry != entries.begin() && exit != exits.end()) {
      dip.coreStartTt = *std::prev(entry);
      dip.coreEndTt = *exit;
    }
  }
}

// A slow passage can dip more than once without leaving contact in between: its least
// separations find the same contacts. Each is kept as an event of its own (a second find of
// one dip dropped), numbered within the passage, with the passage's contacts from its first
// dip's start and its last's end, and an eclipse's umbral contacts its own. `events` is in
// time order.
std::vector<FoundMutual> NumberDips(const SlowBodyTrack& track, const MutualSearchOptions& options,
                                    const std::vector<FoundMutual>& events) {
  std::vector<std::vector<FoundMutual>> passages;
  for (const FoundMutual& e : events) {
    auto it = passages.rbegin();
    while (it != passages.rend() && e.maxTt - it->back().maxTt < 1.0 &&
           !SamePassage(it->back(), e)) {
      ++it;
    }
    if (it == passages.rend() || !SamePassage(it->back(), e)) {
      passages.push_back({e});
    } else if (e.maxTt - it->back().maxTt > 60.0 * Second) {
      it->push_back(e);
    }
  }
  std::vector<FoundMutual> numbered;
  numbered.reserve(events.size());
  for (std::vector<FoundMutual>& dips : passages) {
    if (dips.size() > 1) {
      for (std::size_t i = 0; i < dips.size(); ++i) {
        dips[i].minimum = static_cast<int>(i) + 1;
        dips[i].minima = static_cast<int>(dips.size());
        dips[i].startTt = dips.front().startTt;
        dips[i].endTt = dips.back().endTt;
      }
      if (dips.front().kind == MutualKind::Eclipse && dips.front().endTt) {
        const Pair pair{dips.front().actor - 1, dips.front().target - 1};
        UmbralContactsOfDips(ExactPair(track, pair, MutualKind::Eclipse, options.lightTime), dips);
      }
    }
    numbered.insert(numbered.end(), dips.begin(), dips.end());
  }
  std::sort(numbered.begin(), numbered.end(), ByGreatestPhase);
  return numbered;
}

std::vector<MutualKind> Kinds(const MutualSearchOptions& options) {
  std::vector<MutualKind> kinds;
  if (options.occultations) {
    kinds.push_back(MutualKind::Occultation);
  }
  if (options.eclipses) {
    kinds.push_back(MutualKind::Eclipse);
  }
  return kinds;
}

}  // namespace

namespace {

// The events whose greatest phase lies in first..last, appended to `events` in the order
// found.
void SearchBlock(const SlowBodyTrack& track, double first, double last,
                 const MutualSearchOptions& options, const SiteOffset* site,
                 std::vector<FoundMutual>& events) {
  const double step = OrbitalPeriodDays(0) / GridPerIoPeriod;
  std::array<bool, 4> which{};
  for (const Pair& pair : Pairs) {
    if (Wanted(options, pair)) {
      which.at(Index(pair.first)) = true;
      which.at(Index(pair.second)) = true;
    }
  }
  const MoonGrid grid(track, first - step, last + step, step, which, site);

  for (const Pair& pair : Pairs) {
    if (!Wanted(options, pair)) {
      continue;
    }
    for (const MutualKind kind : Kinds(options)) {
      const ExactPair exact(track, pair, kind, options.lightTime, site);
      std::vector<PairSnapshot> nodes;
      nodes.reserve(grid.Size());
      for (std::size_t i = 0; i < grid.Size(); ++i) {
        nodes.push_back(
            MeasurePair(track, grid.Node(i), kind, pair.first, pair.second, options.lightTime));
      }
      for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        const PairSnapshot& na = nodes[i];
        const PairSnapshot& nb = nodes[i + 1];
        const double a = grid.Node(i).t;
        const double b = grid.Node(i + 1).t;
        const auto interpolated = [&](double t) {
          return MeasurePair(track, grid.Between(track, i, t), kind, pair.first, pair.second,
                             options.lightTime);
        };
        // Two moons passing each other near elongation can come close twice within a few
        // hours, so a cell that the pair may cross near enough is looked into at an eighth of
        // its length, on the interpolation; one it cannot reach is left alone.
        const double h = (b - a) * SecondsPerDay;
        const double fastest = std::max(na.speedKmPerDay, nb.speedKmPerDay) / SecondsPerDay;
        const double nearest = std::min(na.separationKm, nb.separationKm) - (fastest * h) -
                               (0.5 * MaxRelativeAcceleration * h * h);
        const double reachAnywhere = std::max(na.OuterContactKm(), nb.OuterContactKm()) +
                                     ErrorKm(pair.first, pair.second, a, track.Theory()) +
                                     InterpolationMarginKm;
        std::array<double, Subcells + 1> times{};
        std::array<double, Subcells + 1> rates{};
        std::size_t count = 2;
        times[0] = a;
        rates[0] = na.rateKmPerDay;
        if (nearest > reachAnywhere) {
          times[1] = b;
          rates[1] = nb.rateKmPerDay;
        } else {
          for (std::size_t k = 1; k < Subcells; ++k) {
            times[k] = a + ((b - a) * static_cast<double>(k) / Subcells);
            rates[k] = interpolated(times[k]).rateKmPerDay;
          }
          times[Subcells] = b;
          rates[Subcells] = nb.rateKmPerDay;
          count = Subcells + 1;
        }
        for (std::size_t k = 0; k + 1 < count; ++k) {
          const double ra = rates[k];
          const double rb = rates[k + 1];
          if (!(ra < 0 && rb >= 0)) {
            continue;
          }
          // The least separation on the grid's interpolation first: most conjunctions pass
          // thousands of kilometres wide and need no more.
          const double guess = RefineZero([&](double t) { return interpolated(t).rateKmPerDay; },
                                          times[k], ra, times[k + 1], rb, 1e-5);
          const PairSnapshot near = interpolated(guess);
          const double reach = near.OuterContactKm() +
                               ErrorKm(near.actor, near.target, guess, track.Theory()) +
                               InterpolationMarginKm;
          if (near.separationKm > reach) {
            continue;
          }
          std::optional<FoundMutual> event =
              RefinePassage(exact, kind, guess, times[k], times[k + 1]);
          if (!event || event->maxTt < first || event->maxTt >= last) {
            continue;
          }
          event->topocentric = site != nullptr && kind == MutualKind::Occultation;
          // Two brackets of one passage give it once.
          const bool again = !events.empty() && SamePair(events.back(), *event) &&
                             std::abs(events.back().maxTt - event->maxTt) < 60.0 * Second;
          if (!again) {
            events.push_back(*event);
          }
        }
      }
    }
  }
}

}  // namespace

std::vector<FoundMutual> SearchMutualEvents(const SlowBodyTrack& track, double first, double last,
                                            const MutualSearchOptions& options) {
  std::vector<FoundMutual> events;
  std::optional<SiteOffset> site;
  if (options.site) {
    site.emplace(*options.site, first - PassagePadDays - 1.0, last + PassagePadDays + 1.0);
  }
  const SiteOffset* from = site ? &*site : nullptr;
  // A long span goes in blocks, so that the grid of states stays small (a block holds some
  // 900 nodes) however many years are asked for.
  for (double start = first; start < last; start += BlockDays) {
    SearchBlock(track, start, std::min(last, start + BlockDays), options, from, events);
  }
  // The dips just outside the span tell whether one inside is a passage's only one: blocks
  // across each end (on grids of their own), of which only what lies outside is kept.
  std::vector<FoundMutual> outside;
  SearchBlock(track, first - PassagePadDays, first + PassagePadDays, options, from, outside);
  SearchBlock(track, last - PassagePadDays, last + PassagePadDays, options, from, outside);
  for (const FoundMutual& e : outside) {
    if (e.maxTt < first || e.maxTt >= last) {
      events.push_back(e);
    }
  }
  std::sort(events.begin(), events.end(), ByGreatestPhase);
  std::vector<FoundMutual> numbered = NumberDips(track, options, events);
  std::erase_if(numbered, [&](const FoundMutual& e) { return e.maxTt < first || e.maxTt >= last; });
  return numbered;
}

std::vector<MutualContact> ScanMutualContacts(const SlowBodyTrack& track, double first, double last,
                                              double step, const MutualSearchOptions& options) {
  std::vector<MutualContact> contacts;
  for (const Pair& pair : Pairs) {
    if (!Wanted(options, pair)) {
      continue;
    }
    for (const MutualKind kind : Kinds(options)) {
      const ExactPair exact(track, pair, kind, options.lightTime);
      const auto gap = [&](double t) {
        const PairSnapshot p = exact.At(t);
        return p.separationKm - p.OuterContactKm();
      };
      ForEachSignChange({first, last, step}, gap, Tolerance, [&](double t, double, double gb) {
        const PairSnapshot p = exact.At(t);
        contacts.push_back({kind, p.actor + 1, p.target + 1, t, gb < 0});
      });
    }
  }
  std::sort(contacts.begin(), contacts.end(),
            [](const MutualContact& x, const MutualContact& y) { return x.tt < y.tt; });
  return contacts;
}

}  // namespace jovilabe::events
