#pragma once

// Jovilabe's forecast as a library: the Galilean moons at a moment, their events, their mutual
// events, the Red Spot's transits, and an observing site's sky and night, each with its error
// bar, and the moons' chart samples over a span. Times are UTC on std::chrono's system clock,
// to the second. Every function may be called from several threads at once. Bad input throws
// jovilabe::InvalidInput with the words the command line (jovilabe events, mutual, grs,
// tonight, chart) prints for the same fault.

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if defined(JOVILABE_BUILDING_LIBRARY)
#define JOVILABE_EXPORT __attribute__((visibility("default")))
#else
#define JOVILABE_EXPORT
#endif

namespace jovilabe {

// A UTC moment, to the second (leap seconds are not counted, as everywhere in std::chrono).
using Time = std::chrono::sys_seconds;

// The library's version, "1.0.0": the project's.
JOVILABE_EXPORT std::string_view Version() noexcept;

// Bad input: a site, a span or a longitude that does not hold. what() is one line.
class JOVILABE_EXPORT InvalidInput : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The span of the moons' theory that every search keeps to: from 1130-04-05 00:00 to
// 2762-09-26 23:59:59 UTC.
JOVILABE_EXPORT Time EarliestTime() noexcept;
JOVILABE_EXPORT Time LatestTime() noexcept;

// A span of UTC moments, from <= t < to.
struct Span {
  Time from;
  Time to;
};

// `days` whole days of 24 hours from `from`: 1 to 36525, as the command line's --days.
JOVILABE_EXPORT Span DaysFrom(Time from, long long days);

// An observer's place on the Earth (WGS84): latitude -90 to 90 (north positive), longitude
// -180 to 180 (east positive), elevation -500 to 9000 metres.
struct Site {
  double latitudeDeg = 0;
  double longitudeDeg = 0;
  double elevationM = 0;
};

// Throws InvalidInput unless each value lies in its range above.
JOVILABE_EXPORT void CheckSite(const Site& site);

// When an event counts as observable: Jupiter at least this high and the Sun at most this
// high, judged on the altitudes rounded to a tenth of a degree.
struct Limits {
  double minJupiterAltitudeDeg = 5.0;
  double maxSunAltitudeDeg = -6.0;
};

// Where a body stands in the site's sky: geometric, without refraction.
struct Place {
  double altitudeDeg = 0;
  double azimuthDeg = 0;  // from the north through the east, 0 to 360
};

// The site's view of a listed moment.
struct SiteView {
  Place jupiter;
  double sunAltitudeDeg = 0;
  bool observable = false;
};

// The moons: 1 Io, 2 Europa, 3 Ganymede, 4 Callisto.
JOVILABE_EXPORT std::string_view MoonName(int moon) noexcept;  // "?" for any other number

enum class EventKind {
  TransitStart,
  TransitEnd,
  ShadowStart,
  ShadowEnd,
  EclipseDisappear,
  EclipseReappear,
  OccultationDisappear,
  OccultationReappear,
};
// "transit_start" ... "occultation_reappear", as the command line's CSV and JSON name them.
JOVILABE_EXPORT std::string_view EventName(EventKind kind) noexcept;

// The moons' theory the forecast computes them on: the complete L1.2 corrected to JPL's JUP365
// (the default), or the published L1.2 alone (to compare with other L1.2 predictions).
enum class Theory { L12Jup365, L12 };

// "l1.2+jup365", "l1.2": the theory as the command line's --theory and its outputs name it.
JOVILABE_EXPORT std::string_view TheoryName(Theory theory) noexcept;

// An error bar's half-width (minutes) as the command line's CSV and JSON write it: to a
// hundredth, a bar under half of one to a thousandth, and never 0.
JOVILABE_EXPORT double RoundedUncertainty(double minutes) noexcept;

// What a search of events or mutual events lists.
struct Query {
  Span span;
  std::array<bool, 4> moons{true, true, true, true};  // Io first; mutual: either moon chosen
  bool includeHidden = false;                         // also what cannot be seen from the Earth
  bool observableOnly = false;  // only what the site can observe (needs a site)
  bool allMutual = false;       // mutual: also the passages taking under 1 % of the light
  std::optional<Site> site;     // none: no site views
  Limits limits;
  Theory theory = Theory::L12Jup365;
};

// A contact of a moon with Jupiter's limb or shadow, as the Earth sees it.
struct Event {
  int moon = 1;
  EventKind kind = EventKind::TransitStart;
  Time time;
  double uncertaintyMinutes = 0;  // half-width of the error bar
  bool visible = true;            // false: hidden from the Earth (eclipsed or occulted)
  std::optional<SiteView> site;
  Theory theory = Theory::L12Jup365;  // the query's
};

// The events in the span, in time order (ties by moon, then kind).
JOVILABE_EXPORT std::vector<Event> Events(const Query& query);

// The same list a part at a time, in time order, as it is found: a long span (a century) is
// written out without being held. onPart returns false to stop the search.
JOVILABE_EXPORT void EventsInParts(const Query& query,
                                   const std::function<bool(std::span<const Event>)>& onPart);

// Whether the query's site can watch the event: its sky allows (SiteView::observable) and the
// Earth sees it. False without a site. What Query::observableOnly keeps.
JOVILABE_EXPORT bool IsObservable(const Event& event) noexcept;

enum class MutualKind { Occultation, Eclipse };

// Which depth the field quotes: the target's own light lost (eclipses) or the two moons'
// combined (occultations, where they cannot be measured apart).
enum class QuotedDrop { Target, Pair };

// Another moon within 10 arcseconds of a mutual event's target.
struct Neighbour {
  int moon = 1;
  double distanceArcsec = 0;  // centre to centre, as the Earth sees them
};

// The site's sky over a whole mutual event, first contact to last.
struct WholeEventSky {
  std::optional<double> jupiterAltitudeStartDeg;  // none for a passage without contacts
  std::optional<double> jupiterAltitudeEndDeg;
  std::optional<Time> observableFrom;   // the longest stretch with Jupiter up and the sky dark
  std::optional<Time> observableUntil;  // (as the limits say); none when no part is
  double observableFraction = 0;        // the part of the event's duration so observable, 0 to 1
};

// One moon (the actor) occulting or eclipsing another (the target).
struct MutualEvent {
  MutualKind kind = MutualKind::Occultation;
  int actor = 1;
  int target = 2;
  Time greatest;                    // the greatest phase
  std::optional<Time> start;        // first and last exterior contacts (eclipses: with the
  std::optional<Time> end;          // penumbra); none for a passage that may miss
  std::optional<Time> umbralStart;  // eclipses: the contacts with the umbra, where it is
  std::optional<Time> umbralEnd;    // reached
  double impact = 0;                // least separation over the sum of the radii
  double magnitude = 0;             // the fraction of the target's diameter covered, 0 to 1
  double fluxDrop = 0;              // the fraction of the target's light lost, 0 to 1
  double magnitudeDrop = 0;         // the pair's combined light's drop, magnitudes
  double relativeSpeedKmPerS = 0;   // the target's speed across the actor's line
  double uncertaintyMinutes = 0;    // half-width of the error bar of the times
  bool visible = true;              // false: the target is behind Jupiter or in its shadow
  bool onDisk = false;              // the target stands in front of Jupiter's disk
  bool possible = false;            // misses or touches by less than the error bar
  bool umbralPossible = false;      // an eclipse whose umbral phase is in doubt the same way
  bool inProgress = false;          // under way at the span's start (its greatest phase before)
  std::optional<SiteView> site;     // at the greatest phase
  std::optional<double> targetMagnitudeDrop;  // the target's own drop, magnitudes; none where
                                              // it loses all its light
  double pairFluxDrop = 0;                    // the fraction of the pair's light lost, 0 to 1
  QuotedDrop quotedDrop = QuotedDrop::Pair;
  double limbDistanceArcsec = 0;       // the target from Jupiter's limb; negative on the disk
  std::vector<Neighbour> neighbours;   // the other moons within 10", nearest first
  double sunElongationDeg = 0;         // Jupiter's from the Sun, at the greatest phase
  std::optional<WholeEventSky> whole;  // with a site
  bool topocentric = false;            // an occultation timed as seen from the query's site
  // A slow passage can come closest more than once without leaving contact; each is listed:
  // this is minimum `minimum` (1, 2, ...) of its passage's `minima`, whose exterior contacts
  // are start and end.
  int minimum = 1;
  int minima = 1;
  // Why uncertaintyMinutes is longer than the passage lasts: "positions" or "clock"; empty
  // where it is not.
  std::string barExceedsPassage;
  // How far apart the two disks' edges pass at the greatest phase, km (the least separation of
  // the centres less their separation at the exterior contacts: negative where they overlap),
  // and how far the moons' places may be off across the pair's track then (the error bar),
  // km: for a passage that may miss, how near it comes against how sure that is.
  double closestGapKm = 0;
  double acrossTrackErrorKm = 0;
  // The query's theory; PredictLightCurve and FitLightCurve find the event again on it.
  Theory theory = Theory::L12Jup365;
};

// The mutual events whose greatest phase lies in the span, in time order, after those under way
// at its start; a passage that takes less than 1 % of the target's light, its contact not in
// doubt, only with allMutual (as `jovilabe mutual --all`).
JOVILABE_EXPORT std::vector<MutualEvent> MutualEvents(const Query& query);

// What a listing of the Red Spot's transits takes.
// A mutual event's predicted light curve: every stepSeconds on the greatest phase's second,
// from before the first contact to after the last, the moons as uniform disks (as `jovilabe
// curve`). Throws InvalidInput for an event the search does not find at its greatest phase,
// or a step outside 0.1 to 600 seconds.
struct CurveSample {
  double secondsFromGreatest = 0;
  double fluxTarget = 1;  // the target's light over its light outside the event
  double fluxPair = 1;    // the two moons' combined light over theirs outside it
};
struct LightCurve {
  double stepSeconds = 1;
  double targetShare = 0;  // the target's part of the pair's light
  std::vector<CurveSample> samples;
};
JOVILABE_EXPORT LightCurve PredictLightCurve(const MutualEvent& event, double stepSeconds = 1.0);
// The same seen from a site: give the site of the query that listed the event. An occultation
// listed from a site (topocentric) is timed and drawn as seen from it, and needs that site; one
// listed without a site needs none. Either mismatch throws InvalidInput. An eclipse is the same
// from everywhere and takes any site or none.
JOVILABE_EXPORT LightCurve PredictLightCurve(const MutualEvent& event,
                                             const std::optional<Site>& site,
                                             double stepSeconds = 1.0);

// One point of an observer's light curve: UTC as seconds since 1970 with their fraction.
struct ObservedPoint {
  double utcSeconds = 0;
  double flux = 0;
  std::optional<double> sigma;  // the flux's standard error, if known
};
// What the observed flux measures.
enum class FluxOf { Pair, Target };

// The fit of the predicted curve to the observed one (as `jovilabe fit`): a time shift, a
// depth scale and a linear baseline free. Throws InvalidInput, in the command's words, for
// observations it cannot fit (too few, outside the event, not covering its minimum).
struct CurveFit {
  double predictedGreatestUtc = 0;  // seconds since 1970, with their fraction
  double observedGreatestUtc = 0;
  double oMinusCSeconds = 0;
  double sigmaSeconds = 0;  // 1 sigma
  double depthRatio = 0;    // observed depth over predicted
  double depthRatioSigma = 0;
  double baselineSlopePerHour = 0;
  double rms = 0;   // the residuals' rms over the baseline
  double chi2 = 0;  // with the given errors, else the residuals' scatter
  int degreesOfFreedom = 0;
  bool sigmasGiven = false;
};
JOVILABE_EXPORT CurveFit FitLightCurve(const MutualEvent& event,
                                       const std::vector<ObservedPoint>& observed,
                                       FluxOf flux = FluxOf::Pair);
// The same against the curve seen from a site, the site given as PredictLightCurve takes it:
// O-C is then the site's own.
JOVILABE_EXPORT CurveFit FitLightCurve(const MutualEvent& event,
                                       const std::vector<ObservedPoint>& observed,
                                       const std::optional<Site>& site, FluxOf flux = FluxOf::Pair);

struct RedSpotQuery {
  Span span;
  double longitudeDeg = 0;             // System II, 0 to 360
  double longitudeUncertaintyDeg = 1;  // how well the longitude is known, 0 to 360
  bool observableOnly = false;
  std::optional<Site> site;
  Limits limits;
};

// A passage of the spot's longitude across the central meridian as the Earth sees it.
struct RedSpotTransit {
  Time time;
  double longitudeDeg = 0;
  double uncertaintyMinutes = 0;  // the time the meridian takes to sweep the uncertainty
  std::optional<SiteView> site;
};

JOVILABE_EXPORT std::vector<RedSpotTransit> RedSpotTransits(const RedSpotQuery& query);
// The same list a part at a time, as EventsInParts gives the events.
JOVILABE_EXPORT void RedSpotTransitsInParts(
    const RedSpotQuery& query, const std::function<bool(std::span<const RedSpotTransit>)>& onPart);
// Whether the query's site can watch the transit: its sky allows. False without a site.
JOVILABE_EXPORT bool IsObservable(const RedSpotTransit& transit) noexcept;

// Jupiter's and the Sun's places in the site's sky at a moment.
struct Sky {
  Place jupiter;
  Place sun;
};
JOVILABE_EXPORT Sky SkyAt(const Site& site, Time time);

// The coming night at a site (the current one when the Sun is already below the limit).
struct Night {
  enum class Darkness {
    Night,    // the Sun goes below the limit and comes back
    NoNight,  // the Sun stays above the limit for the next day and a half
    AllDark,  // the Sun stays below the limit all the next day at least
  };
  Darkness darkness = Darkness::Night;
  std::optional<Time> dusk;  // the Sun sinking through the limit
  std::optional<Time> dawn;  // ... and rising through it
  Time start;                // the dark span still to come
  Time end;
  bool jupiterUpAtStart = false;         // above its limit at start
  std::vector<Time> jupiterRisings;      // every pass of the limit upwards in start..end
  std::vector<Time> jupiterSettings;     // ... and downwards
  std::optional<Time> jupiterSetsAfter;  // up all night: when it sets after, within a day
  double jupiterHighestDeg = 0;
  Time jupiterHighest;
  double jupiterLowestDeg = 0;  // in start..end
  // The whole seconds of start..end, the span to list the night's events over (Query::span):
  // from the first second at or after the dark span's beginning to the one after its last.
  // start and end above are its moments rounded to the nearest second.
  Span listing;
};
JOVILABE_EXPORT Night PlanNight(const Site& site, Time now, const Limits& limits = {});
// The night that follows noon at the site on a date (local mean solar time: the date's 00:00
// UTC plus 12 hours less 240 s a degree of east longitude, to the second), as `jovilabe
// tonight --date` plans it. The date must lie in the forecast's span (EarliestTime() to
// LatestTime()); its noon may lie up to half a day past the end, and the night then begins
// after LatestTime(). Throws InvalidInput for a date that does not exist or lies outside.
JOVILABE_EXPORT Night PlanNightOfDate(const Site& site, std::chrono::year_month_day date,
                                      const Limits& limits = {});

// Where a moon stands against Jupiter on the chart, as `jovilabe chart` names the states.
enum class ChartState {
  Visible,   // off the disk and sunlit
  Transit,   // in front of the disk
  Behind,    // occulted by the disk
  Eclipsed,  // in Jupiter's shadow, not behind the disk
};
// "visible", "transit", "behind", "eclipsed".
JOVILABE_EXPORT std::string_view ChartStateName(ChartState state) noexcept;

// A moon on the chart: its offsets from the disk's centre in Jupiter's equatorial radii as seen
// from the Earth (x toward the west, y toward Jupiter's north), its state, and its shadow's
// offsets while the shadow falls on the disk.
struct ChartMoon {
  double x = 0;
  double y = 0;
  ChartState state = ChartState::Visible;
  std::optional<double> shadowX;  // both set exactly while the shadow is on the disk
  std::optional<double> shadowY;
};

// The four moons at a moment, Io first.
struct ChartSample {
  Time time;
  std::array<ChartMoon, 4> moons;
};

// `days` whole days of 24 hours from `from` for the chart: 1 to 62, as `jovilabe chart --days`.
JOVILABE_EXPORT Span ChartDaysFrom(Time from, long long days);

// The chart's samples, every stepMinutes (1 to 60) from span.from while before span.to (at most
// 62 days): the values of `jovilabe chart --format json --step` for the span, unrounded (the
// JSON gives offsets to 1e-4). A state changes between two samples only where Events (with
// includeHidden) lists that moon's contact.
JOVILABE_EXPORT std::vector<ChartSample> ChartSamples(const Span& span, int stepMinutes = 10);

// A moon or its shadow as the main window's strip draws it (its own fast theory).
struct StripMarker {
  double x = 0;   // Jupiter radii, to the right (west)
  double y = 0;   // Jupiter radii, upwards, flattening applied
  int layer = 0;  // 1: hidden (eclipsed or behind the disk); above 9: in front of Jupiter
  bool inFrontOfJupiter = false;
  int pixelX = 0;  // the marker's top-left pixel in the window's sky view
  int pixelY = 0;
};

struct StripMoons {
  Time time;
  double julianDate = 0;               // of UTC, as the window shows it
  std::array<StripMarker, 4> moons;    // Io first
  std::array<StripMarker, 4> shadows;  // Io's first
};
JOVILABE_EXPORT StripMoons StripMoonsAt(Time time);
// The same markers where the forecast's theory puts them, their layers and pixels by the strip's
// own rules: as the window draws them with "예보와 같은 위치" on, and `jovilabe at --precise`.
JOVILABE_EXPORT StripMoons StripMoonsByForecastAt(Time time);

// A moon as the forecast's theory (L1.2, VSOP87, ERFA, light time) places it against Jupiter.
struct ForecastMoon {
  // The moon's centre's distance from Jupiter's centre across the line of sight from the
  // Earth, in radii of Jupiter's limb in that direction (below 1: on or behind the disk).
  double distanceFromEarthRadii = 0;
  // The same across the line from the Sun: the moon against Jupiter's shadow (or its shadow
  // against the disk).
  double distanceFromSunRadii = 0;
  bool transiting = false;    // in front of the disk
  bool occulted = false;      // behind the disk
  bool shadowOnDisk = false;  // its shadow falls on the disk
  bool eclipsed = false;      // in Jupiter's shadow
};
JOVILABE_EXPORT std::array<ForecastMoon, 4> ForecastMoonsAt(Time time);

}  // namespace jovilabe
